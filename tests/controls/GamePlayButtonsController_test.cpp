// The drive-button set as one: disabled for the countdown, activated, shown and hidden,
// input switched, scaled; and the one-per-scene rule.
#include <gtest/gtest.h>

#include "controls/drive_buttons_scene.h"

using namespace platform;

namespace {

using STATE = UIButton::CONTROL_STATE;

class ButtonSetTest : public DriveButtonsTest {
 protected:
  // The two move buttons first, then the two lean buttons, looked up afresh on each call.
  std::vector<UIButton*> All() {
    return {&Button(kThrottle), &Button(kBrake), &Button(kLeanFront), &Button(kLeanBack)};
  }
};

// Deactivation must also stop the input: a press on a disabled button leaves forwardBackward at 0.
TEST_F(ButtonSetTest, TheFirstFrameDisablesEveryButtonUntilActivated) {
  set->DeactivateButton();
  for (UIButton* button : All()) EXPECT_EQ(button->controlState(), STATE::DISABLED) << button->name();
  Press(kThrottle);
  EXPECT_EQ(input->forwardBackward, 0);
  set->ActivateButton();
  for (UIButton* button : All()) EXPECT_EQ(button->controlState(), STATE::NORMAL) << button->name();
  // The press made while disabled is let go first, so that the next one is a new press on an
  // active button.
  Release(kThrottle);
  Press(kThrottle);
  EXPECT_EQ(input->forwardBackward, 1);
}

TEST_F(ButtonSetTest, ASecondSetLogsAndRemovesItself) {
  GameObject::Create("Other")->AddComponent<GamePlayButtonsController>();
  Step();
  // The first set stays the instance, and the newcomer is gone after a single frame.
  EXPECT_EQ(set, GamePlayButtonsController::instance());
  EXPECT_EQ(FindObjectsOfType<GamePlayButtonsController>().size(), 1u);
  EXPECT_TRUE(log.Contains("You can only have one instance of this singleton object in existence."));
}

TEST_F(ButtonSetTest, HiddenAndInputOffButtonsAreSeenAsSuch) {
  EXPECT_TRUE(set->IsVisible());
  set->SetVisible(false);
  EXPECT_FALSE(set->IsVisible());
  for (UIButton* button : All()) EXPECT_TRUE(button->IsHidden()) << button->name();
  set->SetVisible(true);
  for (UIButton* button : All()) EXPECT_FALSE(button->IsHidden()) << button->name();

  // Input is switched off apart from visibility: the buttons are shown again here, yet presses
  // change nothing.
  set->SetEnable(false);
  Press(kThrottle);
  Press(kLeanFront);
  EXPECT_EQ(input->forwardBackward, 0);
  EXPECT_EQ(input->rightLeft, 0);
  // Both are released before input comes back, so the value of 1 below can only come from the new
  // press.
  Release(kThrottle);
  Release(kLeanFront);
  set->SetEnable(true);
  Press(kThrottle);
  EXPECT_EQ(input->forwardBackward, 1);
}

// The expected scale is (size + 1) / 2 held between 0 and 1: -0.5 gives 0.25, 0 gives 0.5, and 3
// would give 2 but stops at 1.
TEST_F(ButtonSetTest, ResizeScalesFromTheFirstFrameSizesClamped) {
  struct Case {
    float size, scale;
  };
  // Positions are read before the first Resize as the base for every case. The first case shrinks
  // all to 0 and the next expects half size, which works only if Resize scales from stored sizes
  // and not from the current ones.
  const Vec3 frontAt = Button(kLeanFront).transform().localPosition();
  const Vec3 backAt = Button(kLeanBack).transform().localPosition();
  for (const Case c : {Case{-2, 0}, Case{0, 0.5f}, Case{1, 1}, Case{3, 1}, Case{-0.5f, 0.25f}}) {
    set->Resize(c.size);
    // Both buttons of a frame take the size of its first button (throttle, lean forward).
    EXPECT_FLOAT_EQ(Button(kThrottle).width, 120 * c.scale) << c.size;
    EXPECT_FLOAT_EQ(Button(kBrake).height, 160 * c.scale) << c.size;
    EXPECT_FLOAT_EQ(Button(kLeanBack).width, 140 * c.scale) << c.size;
    EXPECT_FLOAT_EQ(Button(kLeanFront).height, 150 * c.scale) << c.size;
    EXPECT_EQ(Button(kLeanFront).transform().localPosition(), frontAt * c.scale) << c.size;
    EXPECT_EQ(Button(kLeanBack).transform().localPosition(), backAt * c.scale) << c.size;
  }
}

}  // namespace
