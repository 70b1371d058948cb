/*
 * Checks clip playback on real objects: each test plays clips by name, steps the engine at 60
 * frames a second and reads the moved transform back, so the lookup of targets, the timing and the
 * blending are tested together. One fixture drives an Animation, where a clip has a time and a
 * weight of its own; the other drives an Animator, which is in one state at a time. Expected
 * values follow from frames divided by 60 against the clip lengths the fixtures set.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include "platform/gameobject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A lid that "Open" lifts from y 0 to y 1 over 0.5 s; "Idle" holds it at y 2.
class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    // The curves name their target "Lid", so the lid must be a child of the box that carries the
    // Animation.
    GameObject* box = GameObject::Create("GiftBox");
    lid = &GameObject::Create("Lid")->transform();
    lid->SetParent(&box->transform());
    animation = box->AddComponent<Animation>();

    auto open = std::make_shared<AnimationClip>("Open", 0.5f, WrapMode::Once);
    open->AddCurve("Lid", AnimationClip::Property::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}});
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Loop);
    // A single key makes a constant curve, so the lid's height tells which clip is driving it.
    idle->AddCurve("Lid", AnimationClip::Property::LocalPosition, {{0, {0, 2, 0}}});
    animation->AddClip(open);
    animation->AddClip(idle);
  }

  float lidHeight() const { return lid->localPosition().y; }

  Transform* lid;
  Animation* animation;
};

// Open lasts 30 frames, so 15 give y 0.5. The next 16 make 31, one past the end, so rounding in
// the summed frame times cannot leave the clip playing.
TEST_F(AnimationTest, OnceClipMovesItsTargetAndStopsAtItsEnd) {
  ASSERT_TRUE(animation->Play("Open"));
  Step(15);
  EXPECT_TRUE(animation->IsPlaying("Open"));
  EXPECT_EQ(animation->currentClip(), "Open");
  EXPECT_NEAR(lidHeight(), 0.5f, 1e-3f);
  Step(16);
  EXPECT_FALSE(animation->IsPlaying("Open"));
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->currentClip(), "");
  EXPECT_FLOAT_EQ(lidHeight(), 1.0f);  // the last pose stays
  EXPECT_EQ((*animation)["Open"]->time, 0);
}

// 150 frames are 2.5 s of a 1 s clip: normalizedTime counts whole loops and is not wrapped back
// into 0 to 1.
TEST_F(AnimationTest, LoopClipWrapsAndKeepsPlaying) {
  animation->Play("Idle");
  Step(150);
  EXPECT_TRUE(animation->IsPlaying("Idle"));
  EXPECT_NEAR((*animation)["Idle"]->normalizedTime(), 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(lidHeight(), 2.0f);
}

// The second Play of Open comes after ten frames; a rewind would put its time back to 0 instead of
// 10/60 s.
TEST_F(AnimationTest, PlayStopsTheOthersAndDoesNotRewindAPlayingClip) {
  animation->Play("Idle");
  Step(10);
  animation->Play("Open");
  EXPECT_FALSE(animation->IsPlaying("Idle"));
  Step(10);
  animation->Play("Open");
  EXPECT_NEAR((*animation)["Open"]->time, 10 / 60.0f, 1e-4f);
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

// Both clips count during the fade: 0.5 * 2 + 0.5 * 0.5 = 1.25. The fade and Open both last 30
// frames, so after 31 Idle has stopped and the lid rests at Open's last pose.
TEST_F(AnimationTest, CrossFadeBlendsIntoTheNewClip) {
  animation->Play("Idle");
  Step(1);
  animation->CrossFade("Open", 0.5f);
  Step(15);  // halfway: Idle (y 2) and Open (y 0.5) at half weight each
  EXPECT_TRUE(animation->IsPlaying("Idle"));
  EXPECT_TRUE(animation->IsPlaying("Open"));
  EXPECT_EQ(animation->currentClip(), "Open");
  EXPECT_NEAR((*animation)["Open"]->weight, 0.5f, 1e-3f);
  EXPECT_NEAR(lidHeight(), 1.25f, 1e-2f);
  Step(16);
  EXPECT_FALSE(animation->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(lidHeight(), 1.0f);
}

// Play and CrossFade each log the missing clip, hence two messages.
TEST_F(AnimationTest, UnknownClipIsLoggedAndPlaysNothing) {
  EXPECT_FALSE(animation->Play("motorcycle_win"));
  animation->CrossFade("car_win");
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(log.Count("couldn't be found"), 2u);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenEnabledAndRotationCurvesTurn) {
  auto wave = std::make_shared<AnimationClip>("wave", 1.0f, WrapMode::Loop);
  wave->AddCurve("", AnimationClip::Property::LocalRotation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
  // The component is already enabled when the fixture adds it, so it has to go off and on again
  // for the default clip to start. The curve's empty path means the component's own object, which
  // turns 45 of its 90 degrees in 30 frames.
  animation->SetEnabled(false);
  animation->clip = wave;
  animation->SetEnabled(true);
  EXPECT_TRUE(animation->IsPlaying("wave"));
  Step(30);
  EXPECT_NEAR(animation->transform().localEulerAngles().y, 45, 0.1f);
}

// Show is added first and so is the state the animator begins in. Hidden has no curves and runs 2
// s, which makes seconds and normalized time differ for it.
class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    animator = GameObject::Create("LevelComplete")->AddComponent<Animator>();
    auto show = std::make_shared<AnimationClip>("Show", 1.0f, WrapMode::Once);
    show->AddCurve("", AnimationClip::Property::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 100, 0}}});
    animator->AddState("Show", show);
    animator->AddState("Hidden", std::make_shared<AnimationClip>("Hidden", 2.0f, WrapMode::Loop));
  }
  Animator* animator;
};

// Speed scales how fast state time passes: 0 holds it at the start, and 0.9 for 60 frames reaches
// 0.9, which is y 90. An explicit time of 0 rewinds even the running state.
TEST_F(AnimatorTest, PlayFromTheStartAtASpeed) {
  EXPECT_EQ(animator->currentState(), "Show");  // the first state
  animator->speed = 0;
  Step(30);
  EXPECT_EQ(animator->normalizedTime(), 0);

  animator->speed = 1;
  Step(30);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  animator->Play("Show", -1, 0);
  EXPECT_EQ(animator->normalizedTime(), 0);
  animator->speed = 0.9f;
  Step(60);
  EXPECT_NEAR(animator->normalizedTime(), 0.9f, 1e-3f);
  EXPECT_NEAR(animator->transform().localPosition().y, 90, 0.1f);
  Step(60);  // past its end a once state holds its last pose
  EXPECT_GT(animator->normalizedTime(), 1);
  EXPECT_FLOAT_EQ(animator->transform().localPosition().y, 100);
}

// Without a time, Play leaves the current state where it is but starts a different one at 0. A
// given time is a fraction of the clip: 0.5 is halfway through Hidden, not half a second.
TEST_F(AnimatorTest, PlayWithoutATimeKeepsARunningState) {
  Step(30);
  animator->Play("Show");
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  animator->Play("Hidden");
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_EQ(animator->normalizedTime(), 0);
  animator->Play("Hidden", 0, 0.5f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
}

// Disabling drops the current state, so the animator comes back in Show and not in Hidden. A
// request with an unknown state or layer is logged and changes nothing, even when the state name
// itself is valid.
TEST_F(AnimatorTest, EnablingRestartsTheFirstStateAndUnknownsAreLogged) {
  animator->Play("Hidden");
  Step(30);
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->currentState(), "Show");
  EXPECT_EQ(animator->normalizedTime(), 0);

  animator->Play("Missing");
  animator->Play("Hidden", 2, 0);
  EXPECT_EQ(animator->currentState(), "Show");
  EXPECT_TRUE(log.Contains("state \"Missing\" could not be found"));
  EXPECT_TRUE(log.Contains("layer 2 does not exist"));
}

}  // namespace
