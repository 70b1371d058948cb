#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"
#include "support/garage_test_scene.h"

namespace {

// The window loop's pacing of the real garage, on a clock of the test's.
class GarageIdleTest : public GarageTest {
 protected:
  // Plans and runs one frame as the window loop does; whether it was drawn.
  bool Frame() {
    now += std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(seconds));
    const auto due = pacer.PlanFrame(engine, false, now);
    seconds = std::chrono::duration<double>(due - now).count();
    if (seconds <= 0) seconds = 1.0 / 60.0;
    pacer.StartFrame(now);
    engine.Frame(seconds);
    return pacer.draws();
  }
  // Frames until one is not drawn; how many were drawn on the way.
  int FramesUntilIdle(int atMost = 600) {
    for (int drawn = 0; drawn < atMost; ++drawn) {
      if (!Frame()) return drawn;
    }
    return atMost;
  }
  int Drawn(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += Frame() ? 1 : 0;
    return drawn;
  }

  FramePacer::Clock::time_point now = FramePacer::Clock::now();
  FramePacer pacer{60, false, now};
  double seconds = 1.0 / 60.0;
};

}  // namespace

// The garage's world runs on game time, yet once the opening spin has died down only
// the slow drift of the view moves: the pacer then rests at its idle pace and draws a
// frame now and then, when the drift has turned the view a visible step. A press on a
// button is drawn at full pace again.
TEST_F(GarageIdleTest, TheIdleGarageRestsAndDrawsOnlyTheDriftsVisibleSteps) {
  Open();
  EXPECT_EQ(Drawn(20), 20) << "the opening spin is drawn frame by frame";
  Drawn(60);
  const int drawn = Drawn(FramePacer::kIdleFps * 10);  // ten seconds at the idle pace
  EXPECT_GT(drawn, 0) << "the drift still shows";
  EXPECT_LT(drawn, FramePacer::kIdleFps * 10 / 3) << "most idle frames are not drawn";
  ASSERT_TRUE(gui().TapControl("NextButton"));
  Frame();
  Frame();
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectUpgrade);
  EXPECT_EQ(Drawn(6), 6) << "the change of phase and its tweens are drawn at full pace";
}

// A vehicle that gets new parts moves on the turntable, and the upgrade sparkle flies:
// both are drawn at full pace until they are over.
TEST_F(GarageIdleTest, ANewPartOnTheVehicleIsDrawnWhileItSettles) {
  Open();
  ASSERT_LT(FramesUntilIdle(), 600);
  ASSERT_LT(Drawn(FramePacer::kIdleFps), FramePacer::kIdleFps / 2) << "idle first";
  garage->currentUpgrade[0] += 1;  // as a purchase leaves it
  Frame();                          // the frame that sees it
  EXPECT_EQ(Drawn(30), 30);
}
