// Push buttons: the control-state machine, clicks and the operation they invoke by
// name, disabling, and several fingers on one button.
#include <gtest/gtest.h>

#include "platform/gui.h"
#include "platform/gui_test_scene.h"

using namespace platform;

namespace {

using STATE = UIButton::CONTROL_STATE;

// Sets up one button whose effects are counted in two independent ways: the operation invoked by
// name on another object, and the value-changed delegate. Tests can so tell a click that found no
// target from no click at all.
class GuiButtonTest : public GuiTest {
 protected:
  GuiButtonTest() {
    counter = GameObject::Create("Garage")->AddComponent<GuiClickCounter>();
    button = Make<UIButton>("BuyButton", {0, 0, 0}, 200, 100);
    button->methodToInvoke = "BuyCar";
    button->scriptWithMethodToInvoke = counter;
    button->AddValueChangedDelegate([this](UIControl& control) {
      ++changes;
      changedControl = &control;
    });
  }

  GuiClickCounter* counter = nullptr;
  UIButton* button = nullptr;
  int changes = 0;
  UIControl* changedControl = nullptr;
};

constexpr Vec3 kOn{10, 10, 0};
constexpr Vec3 kOff{400, 0, 0};

TEST_F(GuiButtonTest, IsActiveWhileHeldOverItAndATapInvokesItsOperationOnce) {
  MouseDown(kOn);
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  EXPECT_EQ(counter->calls, 0);
  // Leaving the button drops its pressed look but not the press itself, so coming back with the
  // same pointer makes it active again and the release still clicks.
  MouseDrag(kOff);
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  MouseDrag(kOn);
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  MouseUp(kOn);
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changedControl, button);

  Click(kOn);
  // Idle frames after the click must not invoke the operation again.
  Step(3);
  EXPECT_EQ(counter->calls, 2);
}

TEST_F(GuiButtonTest, LettingGoOffTheButtonInvokesNothing) {
  MouseDown(kOn);
  MouseDrag(kOff);
  MouseUp(kOff);
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  EXPECT_EQ(counter->calls, 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(GuiButtonTest, PressingOutsideAndSlidingOnNeitherActivatesNorClicks) {
  MouseDown(kOff);
  // A pointer belongs to whatever it hit when it went down, here nothing, so reaching the button
  // later does not press it.
  MouseDrag(kOn);
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  MouseUp(kOn);
  EXPECT_EQ(counter->calls, 0);
}

TEST_F(GuiButtonTest, DisabledIgnoresPointersAndIsNeverActiveUntilReenabled) {
  int reports = 0;
  button->AddInputDelegate([&](const POINTER_INFO&) { ++reports; });
  button->SetControlState(STATE::DISABLED);
  MouseDown(kOn);
  EXPECT_EQ(button->controlState(), STATE::DISABLED);
  MouseUp(kOn);
  EXPECT_EQ(button->controlState(), STATE::DISABLED);
  EXPECT_EQ(counter->calls, 0);
  // Input delegates are silenced too, not just the click.
  EXPECT_EQ(reports, 0);

  button->SetControlState(STATE::NORMAL);
  MouseDown(kOn);
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  MouseUp(kOn);
  EXPECT_EQ(counter->calls, 1);
  // The two reports come from the press and the release after re-enabling.
  EXPECT_EQ(reports, 2);
}

TEST_F(GuiButtonTest, DisablingWhileHeldDropsThatPress) {
  MouseDown(kOn);
  button->SetControlState(STATE::DISABLED);
  Step();
  EXPECT_EQ(button->controlState(), STATE::DISABLED);
  button->SetControlState(STATE::NORMAL);
  // The small move gives the held pointer something to report while it is still over the
  // re-enabled button.
  MouseDrag(kOn + Vec3{5, 0, 0});
  EXPECT_EQ(button->controlState(), STATE::NORMAL);  // the old finger is not a new press
  MouseUp(kOn);
  EXPECT_EQ(counter->calls, 0);
}

TEST_F(GuiButtonTest, InputOffIgnoresPointersButKeepsItsLook) {
  button->inputEnabled = false;
  Click(kOn);
  // Unlike DISABLED, turning input off leaves the control state at NORMAL.
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  EXPECT_EQ(counter->calls, 0);
}

TEST_F(GuiButtonTest, InvokingOnPressClicksOncePerPress) {
  button->whenToInvoke = POINTER_INFO::INPUT_EVENT::PRESS;
  MouseDown(kOn);
  EXPECT_EQ(counter->calls, 1);
  MouseUp(kOn);
  // The release must not add a second call once the press has invoked the operation.
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(GuiButtonTest, StaysActiveUntilTheLastOfSeveralFingersLifts) {
  // Touches are only queued here and take effect in the next Step. The button has to track its
  // pointers separately, or the first finger to lift would end the press of the second.
  input.TouchDown(0, Screen(kOn));
  input.TouchDown(1, Screen(kOn + Vec3{20, 0, 0}));
  Step();
  input.TouchUp(0);
  Step();
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  input.TouchUp(1);
  Step();
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  EXPECT_EQ(counter->calls, 2);  // each finger let go over it
}

TEST_F(GuiButtonTest, AnOperationWithoutTargetIsReported) {
  button->scriptWithMethodToInvoke = nullptr;
  Click(kOn);
  EXPECT_TRUE(log.Contains("GUI control BuyButton: no script to run \"BuyCar\""));
  // The failed invocation does not stop the click: the value-changed delegate still runs.
  EXPECT_EQ(changes, 1);
}

}  // namespace
