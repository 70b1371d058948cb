#include "tutorial/TutorialTexts.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/font_metrics.h"

using platform::DecodeUtf8;
using platform::FontMetrics;

namespace {

struct Instruction {
  TutorialLine line;
  std::string_view beforeKey;             // the whole text when there is no key to name
  std::optional<BoundControl> control;    // the button the line asks for
  std::string_view afterKey;
};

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

// Words for the keys whose labels are glyphs outside the font.
struct KeyWord {
  char32_t glyph;
  std::string_view word;
};
constexpr std::array<KeyWord, 4> kKeyWords{{
    {U'\u2192', "Right"},
    {U'\u2190', "Left"},
    {U'\u2191', "Up"},
    {U'\u2193', "Down"},
}};

bool FontDraws(const std::string& text) {
  for (const char32_t c : DecodeUtf8(text)) {
    if (FontMetrics::Shown(c) != c) return false;
  }
  return true;
}

}  // namespace

std::string DrawableKeyLabel(BoundControl control) {
  const std::string label = KeyBindings::KeyLabel(control);
  if (FontDraws(label)) return label;
  const std::u32string glyphs = DecodeUtf8(label);
  for (const KeyWord& key : kKeyWords) {
    if (glyphs.size() == 1 && glyphs.front() == key.glyph) return std::string(key.word);
  }
  return label;
}

std::string TutorialText(TutorialLine line, bool keyHints) {
  for (const Instruction& instruction : kInstructions) {
    if (instruction.line != line) continue;
    std::string text(instruction.beforeKey);
    if (keyHints && instruction.control) text += " (" + DrawableKeyLabel(*instruction.control) + ")";
    return text += instruction.afterKey;
  }
  return {};
}
