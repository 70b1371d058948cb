// The instructions name the buttons and, on the desktop, the key the player has bound
// to each, as the options screen shows it.
#include <gtest/gtest.h>

#include <string>

#include "controls/KeyBindings.h"
#include "support/EngineFixture.h"
#include "tutorial/TutorialTexts.h"

namespace {

class TutorialTexts : public EngineTest {};

TEST_F(TutorialTexts, InstructionsNameTheBoundKey) {
  struct Case {
    TutorialLine line;
    const char* withKeys;
    const char* withoutKeys;
  };
  // The first text of each pair is expected when keys are shown and the second when they are not.
  // The last two lines name no button, so both of their texts are the same.
  const Case cases[] = {
      {TutorialLine::MoveForward, "Hold Throttle Button (Right arrow) to move forward", "Hold Throttle Button to move forward"},
      {TutorialLine::GoBackward, "Hold Brake Button (Left arrow) to go backward", "Hold Brake Button to go backward"},
      {TutorialLine::TiltBackward, "Hold Throttle Button (Right arrow) to tilt backward", "Hold Throttle Button to tilt backward"},
      {TutorialLine::TiltForward, "Hold Brake Button (Left arrow) to tilt forward", "Hold Brake Button to tilt forward"},
      {TutorialLine::JumpRamp, "Jump over the ramp in front", "Jump over the ramp in front"},
      {TutorialLine::Success, "Good job! You are ready to rock!", "Good job! You are ready to rock!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TutorialText(c.line, true), c.withKeys);
    EXPECT_EQ(TutorialText(c.line, false), c.withoutKeys);
  }
  // Rebinding comes after the table, which expects the arrow keys. The same line must now say
  // Space without anything being reloaded, so the text has to be made from the current binding at
  // each call and not kept from an earlier one.
  ASSERT_TRUE(KeyBindings::Bind(BoundControl::Throttle, platform::KeyCode::Space));
  EXPECT_EQ(TutorialText(TutorialLine::MoveForward, true), "Hold Throttle Button (Space) to move forward")
      << "a rebound key is named as bound";
}

}  // namespace
