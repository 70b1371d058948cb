// The runner's pacing of a paused race: a stopped game that nobody touches goes idle
// (a few frames a second, none drawn), and whatever changes its picture is drawn at
// once. The clock is the test's: one 60 Hz frame per call, no waiting.
#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"
#include "controls/PauseButtonController.h"
#include "platform/gui.h"
#include "race/race_test_scene.h"

using namespace platform;
using race_test::RaceTest;

namespace {

class FramePacerTest : public RaceTest {
 protected:
  // Plans one frame `events` or not, as the window loop does, runs it; whether it was drawn.
  bool Frame(bool events = false) {
    now += std::chrono::microseconds(16667);
    due = pacer.PlanFrame(engine, events, now);
    pacer.StartFrame(now);
    Step();
    return pacer.draws();
  }
  // Frames without events until one is not drawn; how many were drawn on the way.
  int FramesUntilIdle(int atMost = 120) {
    for (int drawn = 0; drawn < atMost; ++drawn) {
      if (!Frame()) return drawn;
    }
    return atMost;
  }
  void Pause() {
    input.PressKey(KeyCode::Escape);
    Frame(true);
    input.ReleaseKey(KeyCode::Escape);
    Frame(true);
  }
  bool DialogShown() { return FindObjectOfType<PauseButtonController>()->dialogBox->activeSelf(); }

  FramePacer::Clock::time_point now = FramePacer::Clock::now();
  FramePacer::Clock::time_point due;
  FramePacer pacer{60, false, now};
};

TEST_F(FramePacerTest, APausedRaceGoesIdleOnceItsDimmerHasFadedIn) {
  Started();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Frame()) << "a running race draws every frame";
  Pause();
  const int drawn = FramesUntilIdle();
  EXPECT_GE(drawn, static_cast<int>(PauseButtonController::kDimSeconds * 60)) << "the fade is drawn";
  EXPECT_LT(drawn, 60) << "then the pacer rests";
  Frame();
  EXPECT_FALSE(pacer.draws());
  EXPECT_NEAR(std::chrono::duration<double>(due - (now - std::chrono::microseconds(16667))).count(),
              1.0 / FramePacer::kIdleFps, 1e-4);
}

TEST_F(FramePacerTest, AQuickClickOnAStoppedGameIsDrawnWithoutAnotherEvent) {
  Started();
  Pause();
  ASSERT_LT(FramesUntilIdle(), 120);
  // Home goes down and up between two frames: the window's events bring the press, and
  // the release comes with the next frame, which has no event of its own.
  ASSERT_TRUE(UIManager::instance().TapControl("QuitButton"));
  EXPECT_TRUE(Frame(true));
  Frame();
  ASSERT_TRUE(DialogShown());
  EXPECT_TRUE(Frame()) << "the dialog is drawn without waiting for the mouse to move";
  EXPECT_LT(FramesUntilIdle(), 60) << "and the pacer rests again once it is up";
  // The same for a key: the focus moves and is drawn.
  input.PressKey(KeyCode::LeftArrow);
  Frame(true);
  input.ReleaseKey(KeyCode::LeftArrow);
  EXPECT_TRUE(Frame());
  EXPECT_EQ(UIManager::instance().focused()->name(), "QuitYesButton");
}

// A wake-up that comes a little late every time must not slow the rate: the next
// deadline follows the last one, not the late start.
TEST_F(FramePacerTest, LateWakeUpsKeepTheCapsRateAndAFrameLateByMoreThanAPeriodStartsAgain) {
  Started();
  constexpr auto kLate = std::chrono::milliseconds(1);
  const FramePacer::Clock::time_point first = pacer.PlanFrame(engine, false, now);
  now = first + kLate;
  for (int frame = 0; frame < 60; ++frame) {
    pacer.StartFrame(now);
    Step();
    now = pacer.PlanFrame(engine, false, now) + kLate;
  }
  EXPECT_NEAR(std::chrono::duration<double>(now - first).count(), 1.0 + 0.001, 1e-4) << "60 frames a second";
  now += std::chrono::milliseconds(50);  // a long frame
  pacer.StartFrame(now);
  Step();
  EXPECT_NEAR(std::chrono::duration<double>(pacer.PlanFrame(engine, false, now) - now).count(), 1.0 / 60, 1e-4)
      << "no burst of frames to catch up";
}

}  // namespace
