// Toggle buttons with named states: stepping by clicks, setting by index and by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_test_scene.h"

using namespace platform;

namespace {

// Steps toggles through their named states by clicks and by code and checks which changes reach
// the handler. MakeToggle puts an 80 by 80 toggle on the origin, so Click({}) lands on it, and its
// handler appends the state name it reads to seen. A click on an enabled toggle moves it on and is
// recorded, while SetToggleState adds nothing to seen.
class GuiToggleTest : public GuiTest {
 protected:
  UIStateToggleBtn* MakeToggle(std::vector<std::string> states) {
    UIStateToggleBtn* toggle = Make<UIStateToggleBtn>("ToggleSound", {}, 80, 80);
    toggle->stateNames = std::move(states);
    toggle->AddValueChangedDelegate([this](UIControl& control) {
      seen.push_back(static_cast<UIStateToggleBtn&>(control).StateName());
    });
    return toggle;
  }
  std::vector<std::string> seen;  // the state each handler call read
};

TEST_F(GuiToggleTest, TwoStateToggleFlipsOnEachClickAndHandlersReadTheNewState) {
  UIStateToggleBtn* toggle = MakeToggle({"SoundOn", "SoundOff"});
  EXPECT_EQ(toggle->StateName(), "SoundOn");
  Click({});
  Click({});
  Click({});
  // From SoundOn, index 0, the three clicks lead to 1, 0 and 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"SoundOff", "SoundOn", "SoundOff"}));
  EXPECT_EQ(toggle->StateNum(), 1);
}

TEST_F(GuiToggleTest, ManyStatesWrapAfterTheLast) {
  UIStateToggleBtn* toggle = MakeToggle({"Low", "Mid", "High"});
  toggle->SetToggleState("High");
  // High is index 2 of three, so the next step wraps to 0.
  Click({});
  EXPECT_EQ(toggle->StateName(), "Low");
}

TEST_F(GuiToggleTest, SettingTheStateFromCodeRunsNoHandlerAndRefusesUnknownStates) {
  UIStateToggleBtn* toggle = MakeToggle({"BGM_On", "BGM_Off"});
  toggle->SetToggleState("BGM_Off");
  EXPECT_EQ(toggle->StateNum(), 1);
  toggle->SetToggleState(0);
  EXPECT_EQ(toggle->StateName(), "BGM_On");
  toggle->SetToggleState("Loud");
  // Two states have the indices 0 and 1, so 2 is just past the end.
  toggle->SetToggleState(2);
  EXPECT_EQ(toggle->StateName(), "BGM_On");
  EXPECT_TRUE(log.Contains("Toggle ToggleSound has no state \"Loud\""));
  EXPECT_TRUE(log.Contains("Toggle ToggleSound has no state 2"));
  EXPECT_TRUE(seen.empty());
}

TEST_F(GuiToggleTest, ADisabledToggleKeepsItsState) {
  UIStateToggleBtn* toggle = MakeToggle({"SFX_On", "SFX_Off"});
  toggle->SetControlState(UIButton::CONTROL_STATE::DISABLED);
  Click({});
  EXPECT_EQ(toggle->StateName(), "SFX_On");
}

}  // namespace
