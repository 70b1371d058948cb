/*
 * Builds an instruction by finding its table row and joining the text before the key, the
 * bracketed key label when hints are wanted, and the text after it.
 */
#include "tutorial/TutorialTexts.h"

#include <array>
#include <optional>
#include <string_view>


namespace {

struct Instruction {
  TutorialLine line;
  std::string_view beforeKey;             // the whole text when there is no key to name
  std::optional<BoundControl> control;    // the button the line asks for
  std::string_view afterKey;
};

// The array size is written out, so a new line needs it raised as well as a row added.
constexpr std::array<Instruction, 8> kInstructions{{
    {TutorialLine::MoveForward, "Hold Throttle Button", BoundControl::Throttle, " to move forward"},
    {TutorialLine::JumpRamp, "Jump over the ramp in front", std::nullopt, ""},
    {TutorialLine::GoBackward, "Hold Brake Button", BoundControl::Brake, " to go backward"},
    {TutorialLine::JumpAgain, "Now go jump over another ramp in front", std::nullopt, ""},
    {TutorialLine::TiltBackward, "Hold Throttle Button", BoundControl::Throttle, " to tilt backward"},
    {TutorialLine::TiltForward, "Hold Brake Button", BoundControl::Brake, " to tilt forward"},
    {TutorialLine::Success, "Good job! You are ready to rock!", std::nullopt, ""},
    {TutorialLine::SuccessTitle, "Congratulation!", std::nullopt, ""},
}};

}  // namespace

std::string TutorialText(TutorialLine line, bool keyHints) {
  for (const Instruction& instruction : kInstructions) {
    if (instruction.line != line) continue;
    std::string text(instruction.beforeKey);
    // Without a hint the two halves join directly, because afterKey brings its own leading space:
    // "Hold Brake Button" + " to go backward".
    if (keyHints && instruction.control) text += " (" + KeyBindings::KeyLabel(*instruction.control) + ")";
    return text += instruction.afterKey;
  }
  // A line that has no row gives an empty string.
  return {};
}
