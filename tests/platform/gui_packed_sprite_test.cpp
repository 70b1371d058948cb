// Animated sprites: the frame shown after a given time, looping and stopping, and
// game time as their clock.
#include <gtest/gtest.h>

#include "platform/gameobject.h"
#include "platform/gui_packed_sprite.h"
#include "platform/time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Plays named animations on a sprite and checks which frame shows after a number of 60 Hz steps.
// The constructor gives one sprite two animations of ten frames a second: one plays once, the
// other loops. The tests start an animation, step the engine and then read the frame back, some
// with the time scale changed on the way.
class GuiPackedSpriteTest : public EngineTest {
 protected:
  GuiPackedSpriteTest() {
    sprite = GameObject::Create("endStatus")->AddComponent<PackedSprite>();
    sprite->animations = {{"Crashed", 4, 10, false}, {"FuelOut", 3, 10, true}};
  }
  PackedSprite* sprite = nullptr;
};

TEST_F(GuiPackedSpriteTest, ShowsTheFrameThatIsDueAfterAGivenTime) {
  struct Case {
    const char* animation;
    int frames60Hz;
    int frame;
    bool animating;
  };
  const Case cases[] = {
      {"Crashed", 3, 0, true},  {"Crashed", 9, 1, true},  {"Crashed", 21, 3, true},
      {"Crashed", 30, 3, false}, {"FuelOut", 15, 2, true}, {"FuelOut", 21, 0, true},
      {"FuelOut", 63, 1, true},
  };
  for (const Case& c : cases) {
    sprite->PlayAnim(c.animation);
    // Each count ends between two frame changes, which come every 6 steps. For the looping
    // FuelOut, 63 steps are 1.05 s, or frame 10, and 10 mod 3 is 1.
    Step(c.frames60Hz);
    EXPECT_EQ(sprite->currentFrame(), c.frame) << c.animation << " after " << c.frames60Hz << " frames";
    EXPECT_EQ(sprite->IsAnimating(), c.animating) << c.animation << " after " << c.frames60Hz << " frames";
    EXPECT_EQ(sprite->currentAnimation()->name, c.animation);
  }
}

TEST_F(GuiPackedSpriteTest, RunsOnGameTimeAndHoldsWhenStopped) {
  sprite->PlayAnim("FuelOut");
  Time::SetTimeScale(0.5f);
  Step(12);  // 0.1 s of game time
  EXPECT_EQ(sprite->currentFrame(), 1);
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_EQ(sprite->currentFrame(), 1);
  Time::SetTimeScale(1);
  // The clock runs again before the stop, so only StopAnim can hold the frame now.
  sprite->StopAnim();
  Step(30);
  EXPECT_EQ(sprite->currentFrame(), 1);
}

TEST_F(GuiPackedSpriteTest, AnUnknownAnimationLeavesTheSpriteAsItIs) {
  sprite->PlayAnim("FuelOut");
  Step(6);
  sprite->PlayAnim("Win");
  EXPECT_EQ(sprite->currentAnimation()->name, "FuelOut");
  EXPECT_EQ(sprite->currentFrame(), 1);
  EXPECT_TRUE(log.Contains("Sprite endStatus has no animation \"Win\""));
}

}  // namespace
