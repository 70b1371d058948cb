// Sliders: the value follows the knob or the bar under the pointer; code sets it
// without handlers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui.h"
#include "platform/gui_test_scene.h"

using namespace platform;

namespace {

// Drives a slider by mouse and by code and compares its value with the knob's place. The bar is
// 400 wide and centred on the origin, so a knob at x stands for (x + 200) / 400. The constructor
// adds a handler that counts in changes, which tells moves by the pointer from values set by code.
class GuiSliderTest : public GuiTest {
 protected:
  GuiSliderTest() {
    slider = Make<UISlider>("distanceBarPlayer", {}, 400, 20);  // x from -200 to 200
    slider->AddValueChangedDelegate([this](UIControl&) { ++changes; });
  }
  float KnobX() const { return slider->GetKnob()->transform().localPosition().x; }

  UISlider* slider = nullptr;
  int changes = 0;
};

TEST_F(GuiSliderTest, DraggingTheKnobMovesItWithThePointer) {
  slider->SetValue(0.5f);
  ASSERT_EQ(slider->GetKnob()->name(), "distanceBarPlayerKnob");
  MouseDown({10, 0, 0});  // on the knob, 10 right of its middle
  EXPECT_EQ(slider->GetKnob()->controlState(), UIButton::CONTROL_STATE::ACTIVE);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "grabbing the knob does not make it jump";
  MouseDrag({110, 0, 0});
  // The grip of 10 is kept: the pointer at 110 puts the knob at 100, and 300 / 400 is 0.75.
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);
  EXPECT_NEAR(KnobX(), 100, 1e-2);
  MouseDrag({600, 0, 0});
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  MouseUp({600, 0, 0});
  // The two drags count; the press that moved nothing, the release and SetValue do not.
  EXPECT_EQ(changes, 2);
}

TEST_F(GuiSliderTest, PressingTheBarPutsTheKnobUnderThePointer) {
  MouseDown({-100, 0, 0});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
  EXPECT_NEAR(KnobX(), -100, 1e-2);
  MouseUp({-100, 0, 0});
  EXPECT_EQ(changes, 1);
}

TEST_F(GuiSliderTest, ValuesFromCodeAreClampedMoveOnlyTheKnobsXAndRunNoHandler) {
  slider->GetKnob()->transform().SetLocalPosition({0, 5, -2});
  struct Case {
    float value;
    float expected;
  };
  for (const Case& c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-3, 0}, Case{NAN, 0}}) {
    slider->SetValue(c.value);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.value;
    EXPECT_FLOAT_EQ(KnobX(), -200 + 400 * c.expected);
  }
  // x comes from the last case, 0; y and z are those set above.
  EXPECT_EQ(slider->GetKnob()->transform().localPosition(), (Vec3{-200, 5, -2}));
  EXPECT_EQ(changes, 0);
}

}  // namespace
