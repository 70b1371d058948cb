// The instructions name the buttons and, on the desktop, the bound key in a form the
// GUI font draws: the arrow keys' glyphs are outside it and are spelt as words.
#include <gtest/gtest.h>

#include <string>

#include "tutorial/TutorialTexts.h"

namespace {

TEST(TutorialTexts, InstructionsNameTheBoundKeyInWordsTheFontDraws) {
  struct Case {
    TutorialLine line;
    const char* withKeys;
    const char* withoutKeys;
  };
  const Case cases[] = {
      {TutorialLine::MoveForward, "Hold Throttle Button (Right) to move forward", "Hold Throttle Button to move forward"},
      {TutorialLine::GoBackward, "Hold Brake Button (Left) to go backward", "Hold Brake Button to go backward"},
      {TutorialLine::TiltBackward, "Hold Throttle Button (Right) to tilt backward", "Hold Throttle Button to tilt backward"},
      {TutorialLine::TiltForward, "Hold Brake Button (Left) to tilt forward", "Hold Brake Button to tilt forward"},
      {TutorialLine::JumpRamp, "Jump over the ramp in front", "Jump over the ramp in front"},
      {TutorialLine::Success, "Good job! You are ready to rock!", "Good job! You are ready to rock!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TutorialText(c.line, true), c.withKeys);
    EXPECT_EQ(TutorialText(c.line, false), c.withoutKeys);
  }
  EXPECT_EQ(DrawableKeyLabel(BoundControl::Back), "Esc") << "a label the font draws stays as it is";
}

}  // namespace
