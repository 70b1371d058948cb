// The tween library: timing on scaled and unscaled time, delays, loops, the kinds of
// tween, replacement, completion messages, stopping and dying objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameobject.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Counts completion messages. They reach a component by operation name, so both handlers are
// exposed, and GoBack makes a tween start while others are being updated.
class Receiver : public Behaviour {
 public:
  Receiver() {
    Expose("Reposition", [this] { ++calls; });
    // Starts another tween on itself from inside the tween pass.
    Expose("GoBack", [this] {
      ++calls;
      Tween::MoveTo(&gameObject(), {{"x", 0}, {"time", 0.5f}, {"easetype", "linear"}});
    });
  }
  int calls = 0;
};

// The smallest thing a fade can drive.
class Tint : public Component, public ColorTinted {
 public:
  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  Color color{1, 0.5f, 0.25f, 1};
};

class TweenTest : public EngineTest {
 protected:
  GameObject* Make(Vec3 position = {}) {
    GameObject* object = GameObject::Create("Tweened");
    object->transform().SetPosition(position);
    return object;
  }
  static float X(GameObject* object) { return object->transform().position().x; }
};

// Thirty frames at 60 Hz, one unit in x every three frames. It is constant, so a test that adds
// arguments works on its own copy.
const TweenArgs kToTenInHalfASecond{{"x", 10}, {"time", 0.5f}, {"easetype", "linear"}};

TEST_F(TweenTest, AMoveReachesItsTargetExactlyAtItsTimeAndKeepsOtherAxes) {
  struct Case {
    const char* name;
    TweenArgs args;
    int frames;      // the tween's time in 60 Hz frames
    float halfwayX;  // after half of them
    float tolerance;
  };
  const Case cases[] = {
      {"half a second, linear", kToTenInHalfASecond, 30, 5, 1e-4f},
      // easeOutExpo is at 1 - 2^-5 of the way halfway through.
      {"without a time: the default second and ease", TweenArgs{{"x", 10}}, 60, 10 * (1 - 1.0f / 32), 1e-3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = Make({0, 2, 3});
    Tween::MoveTo(object, c.args);
    Step(c.frames / 2);
    EXPECT_NEAR(X(object), c.halfwayX, c.tolerance);
    // Stops one frame short, so the next step shows that the tween ends exactly on its last frame,
    // neither early nor late.
    Step(c.frames / 2 - 1);
    EXPECT_LT(X(object), 10);
    EXPECT_EQ(Tween::Count(object), 1);
    Step(1);
    // Compared without a tolerance: the last frame must set the target itself, not a rounded sum.
    // The axes not named keep 2 and 3.
    EXPECT_EQ(object->transform().position(), (Vec3{10, 2, 3}));
    EXPECT_EQ(Tween::Count(object), 0);
  }
  EXPECT_EQ(Tween::kDefaultTimeSeconds, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheRunBegins) {
  GameObject* object = Make();
  TweenArgs args = kToTenInHalfASecond;
  Tween::MoveTo(object, args.Set("delay", 0.25f));
  Step(10);
  object->transform().SetPosition({4, 0, 0});  // moved by someone else during the delay
  // Completes the 15 frames of delay; the object must still be where the other code put it.
  Step(5);
  EXPECT_NEAR(X(object), 4, 1e-4);
  Step(15);
  // Halfway from 4 to 10. A start read when the tween was created would give 5.
  EXPECT_NEAR(X(object), 7, 1e-4);
  Step(15);
  EXPECT_EQ(X(object), 10);
}

TEST_F(TweenTest, LocalMovesInTheParentsSpaceWorldMovesInTheWorld) {
  struct Case {
    bool local;
    Vec3 world, localPosition;
  };
  // The parent stands at x = 100. Moving to 5 in its space ends at 105 in the world, and moving to
  // 5 in the world ends at 5 - 100 = -95 in its space.
  for (const Case& c : {Case{true, {105, 2, 3}, {5, 2, 3}}, Case{false, {5, 2, 3}, {-95, 2, 3}}}) {
    SCOPED_TRACE(c.local ? "local" : "world");
    GameObject* parent = Make({100, 0, 0});
    GameObject* child = Make();
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 2, 3});
    Tween::MoveTo(child, {{"x", 5}, {"time", 0.5f}, {"islocal", c.local}});
    Step(30);
    EXPECT_NEAR(Distance(child->transform().position(), c.world), 0, 1e-4);
    EXPECT_NEAR(Distance(child->transform().localPosition(), c.localPosition), 0, 1e-4);
  }
}

TEST_F(TweenTest, LoopsRestartAndPingPongsTurnBack) {
  struct Case {
    const char* loop;
    int frames;
    float x;
  };
  // One run is 60 frames. After 75, a loop is a quarter into its second run at 2.5, while a
  // ping-pong is on its way back at 10 - 2.5 = 7.5; after 120 it is at the start again, and after
  // 135 a quarter out once more.
  const Case cases[] = {
      {"loop", 15, 2.5f},     {"loop", 75, 2.5f},      {"loop", 105, 7.5f},     {"pingpong", 15, 2.5f},
      {"pingpong", 60, 10},   {"pingpong", 75, 7.5f},  {"pingpong", 120, 0},    {"pingpong", 135, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loop) + " after " + std::to_string(c.frames) + " frames");
    GameObject* object = Make();
    Tween::MoveTo(object, {{"x", 10}, {"time", 1}, {"easeType", "linear"}, {"loopType", c.loop}});
    Step(c.frames);
    EXPECT_NEAR(X(object), c.x, 1e-3);
    EXPECT_EQ(Tween::Count(object), 1);  // a loop never ends by itself
    // Without this, the endless tweens of earlier cases would go on running through the later
    // ones.
    Tween::Stop(object);
  }
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensAndTheirDelaysButNotUnscaledOnes) {
  GameObject* scaled = Make();
  GameObject* unscaled = Make();
  GameObject* delayed = Make();
  Tween::MoveTo(scaled, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
  Tween::MoveTo(unscaled, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"ignoretimescale", true}});
  Step(30);
  const float held = X(scaled);
  EXPECT_NEAR(held, 5, 1e-3);
  EXPECT_NEAR(X(unscaled), 5, 1e-3);

  Time::SetTimeScale(0);
  // Created during the pause, with a delay on scaled time, so not even the wait may run down.
  Tween::MoveTo(delayed, {{"x", 10}, {"time", 0.1f}, {"delay", 0.1f}});
  Step(60);
  EXPECT_EQ(X(scaled), held);
  EXPECT_EQ(X(delayed), 0);
  // It ran 30 frames before the pause and needed only 30 of these 60.
  EXPECT_EQ(X(unscaled), 10);

  Time::SetTimeScale(1);
  // Half a second finishes the held tween, and the delayed one needs only 0.1 s of wait and 0.1 s
  // of movement.
  Step(30);
  EXPECT_EQ(X(scaled), 10);
  EXPECT_EQ(X(delayed), 10);
}

TEST_F(TweenTest, OnCompleteReachesTheTargetsOperationOnce) {
  GameObject* garage = Make();
  auto* receiver = garage->AddComponent<Receiver>();
  GameObject* button = Make();
  TweenArgs args = kToTenInHalfASecond;
  Tween::ScaleTo(button, args.Set("oncomplete", "Reposition").Set("oncompletetarget", garage));
  // One frame before the end; the message must not come early.
  Step(29);
  EXPECT_EQ(receiver->calls, 0);
  Step(1);
  EXPECT_EQ(receiver->calls, 1);
  Step(60);
  EXPECT_EQ(receiver->calls, 1);
  // The button has no Reposition, so an empty log also shows that the message went only to the
  // garage.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, OnCompleteDefaultsToTheTweenedObjectAndMayStartTheNextTween) {
  GameObject* object = Make();
  auto* receiver = object->AddComponent<Receiver>();
  TweenArgs args = kToTenInHalfASecond;
  Tween::MoveTo(object, args.Set("oncomplete", "GoBack"));
  Step(30);
  EXPECT_EQ(receiver->calls, 1);
  // GoBack has already started a tween on this object in this frame, but it must not move the
  // object before the next one.
  EXPECT_EQ(X(object), 10);
  Step(15);
  // Half of the 30 frames back from 10 to 0.
  EXPECT_NEAR(X(object), 5, 1e-3);
  Step(15);
  EXPECT_EQ(X(object), 0);
}

TEST_F(TweenTest, AMissingOperationIsLoggedAndTheTweenStillEnds) {
  GameObject* object = Make();
  TweenArgs args = kToTenInHalfASecond;
  Tween::MoveTo(object, args.Set("oncomplete", "Vanish"));
  Step(30);
  // The missing handler is found out only at completion and does not spoil the final position.
  EXPECT_EQ(X(object), 10);
  EXPECT_EQ(log.Count("Vanish"), 1u);
  EXPECT_EQ(Tween::Count(object), 0);
}

TEST_F(TweenTest, StopEndsAnObjectsTweensWhereTheyAreAndStopAllEndsEveryTween) {
  GameObject* stopped = Make();
  GameObject* waiting = Make();
  GameObject* other = Make();
  auto* receiver = stopped->AddComponent<Receiver>();
  TweenArgs args = kToTenInHalfASecond;
  Tween::MoveTo(stopped, args.Set("oncomplete", "Reposition"));
  Tween::ScaleTo(stopped, {{"x", 3}, {"delay", 0.5f}});
  Tween::MoveTo(waiting, {{"x", 10}, {"delay", 0.2f}});
  Tween::MoveTo(other, {{"x", 10}, {"time", 1}});
  // A tenth of a second: the first move is under way, while the scale and the second object's move
  // are still in their delays. Stop must therefore drop waiting tweens as well as running ones.
  Step(6);
  Tween::Stop(stopped);
  Tween::Stop(waiting);
  const float at = X(stopped);
  // Long enough for both delays to run out, so a tween that was only held back would show.
  Step(60);
  EXPECT_EQ(X(stopped), at);
  EXPECT_EQ(stopped->transform().localScale(), Vec3::one());
  EXPECT_EQ(X(waiting), 0);
  // Stopping is not completing, so no message is sent.
  EXPECT_EQ(receiver->calls, 0);
  EXPECT_EQ(X(other), 10);

  Tween::MoveTo(other, kToTenInHalfASecond);
  Tween::FadeTo(waiting, {{"alpha", 0}});
  // These two have not run a single frame yet and must go too.
  Tween::StopAll();
  EXPECT_EQ(Tween::Count(other) + Tween::Count(waiting), 0);
}

TEST_F(TweenTest, ADestroyedObjectsTweenIsDroppedSilently) {
  GameObject* garage = Make();
  auto* receiver = garage->AddComponent<Receiver>();
  GameObject* doomed = Make();
  TweenArgs args = kToTenInHalfASecond;
  Tween::MoveTo(doomed, args.Set("oncomplete", "Reposition").Set("oncompletetarget", garage));
  Step(10);
  Destroy(doomed);
  Step(60);
  // The garage is still alive, but a tween whose object died does not complete and so has nothing
  // to report.
  EXPECT_EQ(receiver->calls, 0);
  EXPECT_TRUE(log.lines().empty());

  // A completion target that died is skipped too; it is not replaced by the tweened object.
  GameObject* listener = Make();
  listener->AddComponent<Receiver>();
  GameObject* mover = Make();
  // Gives the moving object a handler too, so that a message falling back to it would be counted.
  auto* moverReceiver = mover->AddComponent<Receiver>();
  Tween::MoveTo(mover, args.Set("oncompletetarget", listener));
  Destroy(listener);
  Step(30);
  EXPECT_EQ(X(mover), 10);
  EXPECT_EQ(moverReceiver->calls, 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, AStartingTweenReplacesTheRunningOneOfItsKindOnly) {
  GameObject* object = Make();
  auto* receiver = object->AddComponent<Receiver>();
  TweenArgs first = kToTenInHalfASecond;
  Tween::MoveTo(object, first.Set("oncomplete", "Reposition"));
  Tween::ScaleTo(object, {{"x", 2}, {"time", 1}});
  Step(15);
  // The first move is halfway, at x = 5, and has a completion message waiting.
  Tween::MoveTo(object, {{"x", -10}, {"time", 0.5f}});
  Step(1);
  EXPECT_EQ(Tween::Count(object), 2);  // the new move and the scale
  // Together with the step above this makes the new move's 30 frames.
  Step(29);
  EXPECT_EQ(X(object), -10);
  EXPECT_EQ(receiver->calls, 0);  // the replaced move never completes
  // The scale has now had 75 frames for its 60, so replacing the move did not disturb it.
  Step(30);
  EXPECT_EQ(object->transform().localScale().x, 2);
}

TEST_F(TweenTest, MoveByOffsetsTheStart) {
  GameObject* object = Make({1, 2, 3});
  // A single axis overrides that axis of the amount: the offset is (3, 1, 1), and (1, 2, 3)
  // becomes (4, 3, 4).
  Tween::MoveBy(object, {{"amount", Vec3{1, 1, 1}}, {"x", 3}, {"time", 0.5f}});
  Step(30);
  EXPECT_EQ(object->transform().position(), (Vec3{4, 3, 4}));
}

TEST_F(TweenTest, ADelayedTweenTakesOverOnlyWhenItStarts) {
  GameObject* label = Make();
  label->transform().SetLocalScale(Vec3::zero());
  Tween::ScaleTo(label, {{"x", 1.5f}, {"y", 1.5f}, {"time", 0.15f}, {"easetype", "easeInSine"}});
  // Its delay equals the first tween's time, so the two meet at frame 9. Both are scale tweens on
  // one object; replacing at creation instead of at the start would lose the growth to 1.5.
  Tween::ScaleTo(label, {{"x", 1}, {"y", 1}, {"delay", 0.15f}, {"time", 0.08f}, {"easetype", "easeOutSine"}});
  Step(9);
  EXPECT_NEAR(label->transform().localScale().x, 1.5f, 1e-4);
  // 0.08 s is 4.8 frames, so the fifth ends it. Neither tween names z, which stays 0.
  Step(5);
  EXPECT_EQ(label->transform().localScale(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, RotateTurnsTheShorterWay) {
  struct Case {
    float from, to, halfway;
  };
  // From 350 to 10 is 20 degrees forward, halfway at 0. From 10 to 300 is 70 degrees backward,
  // halfway at 10 - 35 = -25, the same as 335.
  for (const Case& c : {Case{0, 90, 45}, Case{350, 10, 0}, Case{10, 300, 335}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    GameObject* object = Make();
    object->transform().SetLocalEulerAngles({0, 0, c.from});
    Tween::RotateTo(object, {{"z", c.to}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
    Step(30);
    // Compares as angles, since 335 and -25, or 0 and 360, are the same direction but far apart as
    // numbers.
    EXPECT_NEAR(mathf::DeltaAngle(object->transform().localEulerAngles().z, c.halfway), 0, 1e-2);
    Step(30);
    EXPECT_NEAR(mathf::DeltaAngle(object->transform().localEulerAngles().z, c.to), 0, 1e-3);
  }
}

TEST_F(TweenTest, FadeDrivesTheAlphaOfEveryTintBelowTheObjectWhilePaused) {
  GameObject* screen = Make();
  GameObject* child = Make();
  child->transform().SetParent(&screen->transform());
  // An inactive child must be faded too, or it would show its old alpha when switched on.
  child->SetActive(false);
  Tint* own = screen->AddComponent<Tint>();
  Tint* inChild = child->AddComponent<Tint>();
  // The two tints start at different alphas, 1 and 0.2, and must both end at 0.7 with their
  // colours unchanged.
  inChild->color.a = 0.2f;
  Time::SetTimeScale(0);
  Tween::FadeTo(screen, {{"alpha", 0.7f}, {"time", 0.2f}, {"easetype", "easeOutQuad"}, {"ignoretimescale", true}});
  // 0.2 s is 12 frames of real time; with the time scale at 0 only ignoretimescale lets them
  // count.
  Step(12);
  for (Tint* tint : {own, inChild}) EXPECT_EQ(tint->color, (Color{1, 0.5f, 0.25f, 0.7f}));
}

TEST_F(TweenTest, ValueTweensReportEveryFrameAndNeverReplaceEachOther) {
  GameObject* object = Make();
  std::vector<float> seen;
  float other = 0;
  // The callbacks hold references to locals of this test, so both tweens are run to their end
  // before it returns.
  Tween::ValueTo(object, {{"from", 10}, {"to", 20}, {"time", 0.5f}, {"easetype", "linear"},
                          {"onupdate", [&](float v) { seen.push_back(v); }}});
  // Same object and same kind as the one above, yet both must run on.
  Tween::ValueTo(object, {{"from", 0}, {"to", 1}, {"time", 1}, {"onupdate", [&](float v) { other = v; }}});
  Step(30);
  ASSERT_EQ(seen.size(), 30u);
  // The first report comes after one frame, so index 14 is the 15th of 30 frames: halfway, 15.
  EXPECT_NEAR(seen[14], 15, 1e-3);
  EXPECT_EQ(seen.back(), 20);
  Step(30);
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndDefaultsUsed) {
  GameObject* object = Make();
  // The unusable time falls back to the default second, so the move takes 60 frames, as the steps
  // below check. The misspelt key is reported and otherwise ignored.
  Tween::MoveTo(object, {{"x", 10}, {"time", "fast"}, {"easetype", "easeOutWobble"}, {"tiem", 2}});
  // A null object is logged and no tween is made; it must not crash.
  Tween::MoveTo(nullptr, kToTenInHalfASecond);
  EXPECT_TRUE(log.Contains("\"time\" is not a number"));
  EXPECT_TRUE(log.Contains("unknown ease type \"easeOutWobble\""));
  EXPECT_TRUE(log.Contains("unknown argument \"tiem\""));
  EXPECT_TRUE(log.Contains("MoveTo without an object"));
  Step(59);
  EXPECT_LT(X(object), 10);
  Step(1);
  EXPECT_EQ(X(object), 10);

  log.Clear();
  Tween::MoveTo(object, {{"x", 0}, {"easeType", ""}});  // empty: the default, quietly
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
