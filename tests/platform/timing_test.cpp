// Game time, fixed steps, timed calls by name and coroutines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Records what the scheduler runs and in which order. Operations are exposed by name because
// Invoke looks them up by string, and StopPinging cancels from inside a running call. Countdown
// passes through each kind of wait in turn and then a nested routine, leaving a word in the list
// after each.
class Timed : public Behaviour {
 public:
  Timed() {
    // Carries the frame number, so the tests match it by its prefix.
    Expose("Ping", [this] { calls.push_back("Ping@" + std::to_string(Time::frameCount())); });
    Expose("Pong", [this] { calls.push_back("Pong"); });
    Expose("StopPinging", [this] { CancelInvoke("Ping"); });
  }
  void FixedUpdate() override { ++fixedSteps; }

  Routine Countdown() {
    calls.push_back("begin");
    co_await WaitForSeconds{1.0f};
    calls.push_back("scaled");
    co_await WaitForSecondsRealtime{0.5f};
    calls.push_back("real");
    co_await NextFrame{};
    calls.push_back("next");
    co_await Inner();
    calls.push_back("end");
  }
  Routine Inner() {
    calls.push_back("inner");
    co_await NextFrame{};
    calls.push_back("inner done");
  }

  std::vector<std::string> calls;
  int fixedSteps = 0;
};

class TimingTest : public EngineTest {
 protected:
  // The base fixture is constructed before this member, so the engine exists by the time the
  // object is created.
  Timed& timed = *GameObject::Create("timed")->AddComponent<Timed>();
};

TEST_F(TimingTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  Advance(1.0);
  // Fifty steps in one second of game time, so a step is 0.02 s.
  EXPECT_EQ(timed.fixedSteps, 50);
  Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(timed.fixedSteps, 50);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
  // One second before the pause and 120 frames, or two seconds, during it.
  EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-3f);
  Time::SetTimeScale(0.5f);
  Step(60);  // one real second at half speed
  // Half a second of game time adds 25 steps to the 50.
  EXPECT_EQ(timed.fixedSteps, 75);
}

TEST_F(TimingTest, InvokesRunInDueOrderAndWaitWhilePaused) {
  // Scheduled first but due last, so running in scheduling order would fail here.
  timed.Invoke("Pong", 0.5f);
  timed.Invoke("Ping", 0.2f);
  Advance(0.3);
  ASSERT_EQ(timed.calls.size(), 1u);
  Time::SetTimeScale(0);
  Step(100);
  EXPECT_EQ(timed.calls.size(), 1u);
  EXPECT_TRUE(timed.IsInvoking("Pong"));
  Time::SetTimeScale(1);
  // Game time reaches 0.6 s, past the 0.5 s delay; the 100 paused frames counted for nothing.
  Advance(0.3);
  EXPECT_EQ(timed.calls.back(), "Pong");
  EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(TimingTest, SameDueTimeRunsInSchedulingOrder) {
  timed.Invoke("Pong", 0.1f);
  timed.Invoke("Ping", 0.1f);
  Advance(0.2);
  ASSERT_EQ(timed.calls.size(), 2u);
  EXPECT_EQ(timed.calls[0], "Pong");
}

TEST_F(TimingTest, RepeatingInvokeStopsWhenCancelledByName) {
  timed.InvokeRepeating("Ping", 0.1f, 0.1f);
  timed.Invoke("Pong", 5);
  timed.Invoke("StopPinging", 0.45f);
  Advance(1.0);
  // Ping runs at 0.1, 0.2, 0.3 and 0.4 s; the stop at 0.45 s comes before the fifth.
  EXPECT_EQ(std::count_if(timed.calls.begin(), timed.calls.end(),
                          [](const std::string& c) { return c.rfind("Ping", 0) == 0; }),
            4);
  EXPECT_TRUE(timed.IsInvoking("Pong"));  // cancelling one name leaves the others
  timed.CancelInvoke();
  EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(TimingTest, ACallCancelledByAnEarlierCallDueInTheSameFrameDoesNotRun) {
  timed.Invoke("StopPinging", 0.5f);
  timed.InvokeRepeating("Ping", 0.5f, 0.5f);
  Advance(0.55);  // both fall due in the same frame; the stop comes first
  EXPECT_TRUE(timed.calls.empty());
  EXPECT_FALSE(timed.IsInvoking("Ping"));
}

TEST_F(TimingTest, MisspeltOperationFailsLoudlyWhenScheduled) {
  // Misspelt on purpose: the name is checked when scheduling, so nothing is left waiting.
  timed.Invoke("Pnig", 0.1f);
  EXPECT_TRUE(log.Contains("Timed has no operation \"Pnig\""));
  EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(TimingTest, InvokeOnADestroyedTargetIsSkipped) {
  timed.Invoke("Ping", 0.1f);
  Destroy(&timed.gameObject());
  Advance(0.5);
  EXPECT_EQ(engine.scheduler().pendingInvokes(), 0u);
}

TEST_F(TimingTest, CoroutineWaitsOnScaledRealAndFrameClocks) {
  // Counts the frames until the given word is the latest one. It needs a non-empty list, so the
  // coroutine is started first; the cap of 200 ends the loop if the word never comes.
  const auto framesUntil = [this](const char* call) {
    int frames = 0;
    while (timed.calls.back() != call && frames < 200) {
      Step();
      ++frames;
    }
    return frames;
  };
  timed.StartCoroutine(timed.Countdown());
  EXPECT_EQ(timed.calls, std::vector<std::string>{"begin"});
  Advance(0.9);
  Time::SetTimeScale(0);
  Step(60);  // paused: the scaled wait holds
  EXPECT_EQ(timed.calls.size(), 1u);
  Time::SetTimeScale(1);
  // 0.9 s of the one-second wait has passed, leaving 0.1 s or 6 frames; one frame either way
  // allows for rounding.
  EXPECT_NEAR(framesUntil("scaled"), 6, 1);
  Time::SetTimeScale(0);
  EXPECT_NEAR(framesUntil("real"), 30, 1);  // paused: the real-time wait runs on
  // One frame resumes the outer routine and goes straight on into the nested one, so "next" and
  // "inner" arrive together.
  Step();
  EXPECT_EQ(timed.calls.back(), "inner");  // a nested routine starts at once
  // The outer routine goes on in the same frame in which the inner one finishes, so no extra step
  // is needed for "end".
  Step();
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"begin", "scaled", "real", "next", "inner", "inner done", "end"}));
  EXPECT_EQ(engine.scheduler().runningCoroutines(), 0u);
}

TEST_F(TimingTest, CoroutinesStopWithTheirObject) {
  timed.StartCoroutine(timed.Countdown());
  // Takes effect at once: the count is checked without a frame in between.
  timed.gameObject().SetActive(false);
  EXPECT_EQ(engine.scheduler().runningCoroutines(), 0u);
  timed.gameObject().SetActive(true);
  // Activating the object again does not revive the old coroutine, so a new one is started for the
  // destruction case.
  timed.StartCoroutine(timed.Countdown());
  Destroy(&timed.gameObject());
  Advance(2);
  EXPECT_EQ(engine.scheduler().runningCoroutines(), 0u);
}

TEST(RandomTest, RangesFollowTheEngineAndTheSeedRepeats) {
  RandomGenerator a(7);
  RandomGenerator b(7);
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = a.Range(0, 3);
    EXPECT_EQ(n, b.Range(0, 3));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    sawMax |= n == 2;
    const float f = a.Range(-1.0f, 1.0f);
    // The value is dropped, but the draw is needed to keep both generators at the same place in
    // their sequences.
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    // A float range may return its upper end, while the integer range above leaves it out: 0 to 3
    // gives 0, 1 or 2.
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMax);
  // An empty integer range gives its lower end.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
