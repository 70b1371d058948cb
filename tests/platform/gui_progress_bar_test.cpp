// Progress bars hold a fraction from empty to full.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gameobject.h"
#include "platform/gui_progress_bar.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using GuiProgressBarTest = EngineTest;

TEST_F(GuiProgressBarTest, ValuesAreClampedToEmptyAndFull) {
  auto* bar = GameObject::Create("gasBar")->AddComponent<UIProgressBar>();
  EXPECT_FLOAT_EQ(bar->Value(), 0);
  struct Case {
    float value;
    float expected;
  };
  // One bar takes the values in turn. NaN compares false with everything, so a clamp needs a rule
  // for it: here it reads back as 0, while infinity ends at 1 just as 1.2 does.
  for (const Case& c : {Case{0.4f, 0.4f}, Case{1, 1}, Case{1.2f, 1}, Case{-0.1f, 0}, Case{NAN, 0}, Case{INFINITY, 1}}) {
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->Value(), c.expected) << c.value;
  }
}

}  // namespace
