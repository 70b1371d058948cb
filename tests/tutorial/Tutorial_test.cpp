// The guided first race in the real "Tutorial" scene: a first-time player led from the
// garage through every lesson and back, the freezes, the manual tilt, the success
// message's timing, contacts and presses out of turn, and the fuel that never drops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "controls/VehicleRecovery.h"
#include "platform/settings.h"
#include "tutorial/TutorialProgress.h"
#include "tutorial/TutorialTrigger.h"
#include "tutorial_test_scene.h"

using namespace platform;

namespace {

// Signed turn from `from` to `to` in degrees, in (-180, 180].
float TurnDegrees(float from, float to) {
  // Adding 540 keeps the remainder positive before 180 is taken off: from 350 to 10 gives 200 -
  // 180 = 20, the short way round. The angles must differ by less than 540.
  float turn = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  // A half turn comes out of the line above as -180 and is reported as 180, so it has a single
  // value.
  return turn == -180.0f ? 180.0f : turn;
}

// Joins the phases met, with their game times, into one line that failure messages can show.
std::string Describe(const std::vector<TutorialTest::PhaseMet>& met) {
  std::string text;
  for (const auto& m : met) {
    char line[64];
    std::snprintf(line, sizeof line, "%s%s at %.2f s", text.empty() ? "" : ", ", Tutorial::PhaseName(m.phase),
                  static_cast<double>(m.gameSeconds));
    text += line;
  }
  return text;
}

TEST_F(TutorialTest, AFirstTimePlayerIsLedFromTheGarageThroughEveryLessonAndBack) {
  Open();
  ASSERT_TRUE(garage->goTuts) << "a first launch sends the first race to the tutorial";
  garage->SetPhase(GarageManager::Phase::SelectMode);
  Settle();
  Press("ModeSingle");
  Advance(0.1);
  ASSERT_EQ(SceneManager::GetActiveSceneName(), kTutorialSceneName);
  // The garage loaded this scene itself, so the fixture has to pick up the new tutorial before the
  // test can use it.
  Remember();
  ASSERT_TRUE(tutorial);
  GameManager* race = GameManager::instance();
  const float fullTank = race->gas;

  LeadUntil(Phase::Finish);
  // Checked before the lead back to the garage, while the race's GameManager still exists.
  EXPECT_FLOAT_EQ(GameManager::instance()->gas, fullTank) << "no fuel is burnt in the tutorial";
  LeadToGarage();

  const std::string report = Describe(met);
  RecordProperty("phases", report);
  std::printf("tutorial phases: %s\n", report.c_str());
  std::vector<Phase> order;
  for (const auto& m : met) order.push_back(m.phase);
  // The whole sequence is compared, so a lesson that is skipped, repeated or out of order fails
  // here.
  EXPECT_EQ(order, (std::vector<Phase>{Phase::Start, Phase::Throttle, Phase::Reverse, Phase::Jump, Phase::TiltFront,
                                       Phase::TiltBack, Phase::Finish}))
      << report;
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "Garage");
  // The garage scene has been built anew, so the pointer taken at the start of the test must not
  // be used any more.
  garage = GarageManager::Instance();
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
  EXPECT_TRUE(tutorial_progress::IsDone());
  EXPECT_FALSE(garage->goTuts) << "the races after the tutorial go to the worlds";
}

// Any vehicle the player owns may be taken through it again from the options screen.
TEST_F(TutorialTest, EveryVehicleCanBeLedThroughToTheGarage) {
  for (int slot = 0; slot < PlayerData::VEHICLES; ++slot) {
    SCOPED_TRACE("vehicle slot " + std::to_string(slot));
    Restart();
    // The choice of vehicle is stored after the restart and before the scene loads, so that the
    // scene finds it.
    PlayerPrefs::SetInt("Car", slot);
    LoadTutorial();
    LeadToGarage();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Garage") << Describe(met);
    ASSERT_FALSE(met.empty());
    EXPECT_EQ(met.back().phase, Phase::Finish) << Describe(met);
  }
}

TEST_F(TutorialTest, EachFreezeHoldsUntilItsButtonIsTappedAndTheDisabledButtonDoesNothing) {
  struct Case {
    Phase phase;
    const char* named;     // the button the instruction names
    const char* disabled;  // the other one
  };
  for (const Case& c : {Case{Phase::Throttle, kThrottle, kBrake}, Case{Phase::Reverse, kBrake, kThrottle}}) {
    SCOPED_TRACE(Tutorial::PhaseName(c.phase));
    Restart();
    LoadTutorial();
    LeadUntil(c.phase);
    ASSERT_TRUE(tutorial->waitingForTap());
    // The lead up to this point may leave the throttle held, which would disturb the presses
    // tested below.
    Release(kThrottle);
    const Vec3 at = Body()->position();
    EXPECT_EQ(Button(c.disabled)->controlState(), UIButton::CONTROL_STATE::DISABLED);
    // The wrong button is held for 60 frames and let go: neither the press nor the release may
    // move the vehicle, restart time or change the phase.
    Hold(c.disabled);
    Step(60);
    Release(c.disabled);
    Step(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Body()->position(), at) << "the world stands still";
    EXPECT_EQ(tutorial->phase, c.phase);
    TapButton(c.named);
    EXPECT_FALSE(tutorial->waitingForTap());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // After the tap has ended the freeze, a new hold has to work as ordinary driving, which the
    // button's state and the vehicle's changed position show.
    Hold(c.named);
    Step(60);
    EXPECT_EQ(Button(c.named)->controlState(), UIButton::CONTROL_STATE::ACTIVE) << "held since the tap";
    Release(c.named);
    EXPECT_NE(Body()->position(), at) << "time runs again after the tap";
  }
}

TEST_F(TutorialTest, PauseAndResumeDuringAFreezeKeepTheWorldStill) {
  LoadTutorial();
  LeadUntil(Phase::Throttle);
  const Vec3 at = Body()->position();
  TapButton("PauseButton");
  TapButton("ResumeButton");
  Step(60);
  // Resuming must return to the frozen time scale of 0 and not to 1, because the lesson is still
  // waiting for its tap.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Body()->position(), at);
  EXPECT_TRUE(tutorial->waitingForTap());
}

TEST_F(TutorialTest, RetryFromThePauseMenuDuringAFreezeStartsTheTutorialAfresh) {
  LoadTutorial();
  LeadUntil(Phase::Reverse);
  ASSERT_TRUE(tutorial->waitingForTap());
  Release(kThrottle);
  TapButton("PauseButton");
  TapButton("PauseRetryButton");
  // The retry replaces the scene, so the old pointer and the phases recorded so far are dropped
  // first; the assertion below then proves that a new tutorial was found.
  tutorial = nullptr;
  met.clear();
  Step(2);
  Remember();
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  LeadUntil(Phase::Throttle);
  EXPECT_TRUE(tutorial->waitingForTap()) << "the new tutorial's clock ran to its first lesson";
}

TEST_F(TutorialTest, TheHeldVehicleTurnsAtAHundredDegreesASecondBothWaysAndDoneComesTwoSecondsAfterTheBrake) {
  LoadTutorial();
  LeadUntil(Phase::TiltFront);
  Release(kThrottle);
  Step(5);
  const Vec3 heldAt = Body()->position();
  const float level = Vehicle()->PitchAngle();
  const float throttleFrom = Time::time();
  Hold(kThrottle);
  Step(30);
  Release(kThrottle);
  // The hold is measured in game time, not counted in frames, so the expected angle follows from
  // the time that really passed.
  const float throttleHeld = Time::time() - throttleFrom;
  Step();
  EXPECT_EQ(tutorial->phase, Phase::TiltBack) << "the first throttle press moves on at once";
  const float lifted = TurnDegrees(level, Vehicle()->PitchAngle());
  EXPECT_NEAR(lifted, 100 * throttleHeld, 2.0f) << "throttle lifts the nose";

  const float brakeFrom = Time::time();
  Hold(kBrake);
  Step(20);
  Release(kBrake);
  const float brakeHeld = Time::time() - brakeFrom;
  Step();
  // Both angles are measured from the same level: 0.5 s of throttle lifts 50 degrees, and 0.2 s of
  // brake takes 20 back, leaving 30.
  EXPECT_NEAR(TurnDegrees(level, Vehicle()->PitchAngle()), lifted - 100 * brakeHeld, 2.0f) << "brake dips it";
  EXPECT_LT((Body()->position() - heldAt).magnitude(), 0.01f) << "the vehicle stays where it was held";

  const Ref<UIButton> ok = tutorial->buttonOK;
  ASSERT_TRUE(ok);
  while (Time::time() - brakeFrom < Tutorial::kDoneAfterSeconds - 0.05f) Step();
  EXPECT_FALSE(ok->gameObject().activeSelf()) << "too early for the success message";
  // The loop above stops about 0.05 s short of the delay, counted from the brake's press and not
  // its release; these six frames carry the clock past it.
  Step(6);
  EXPECT_TRUE(ok->gameObject().activeSelf());
  EXPECT_EQ(tutorial->tutsText->text, "Good job! You are ready to rock!");
}

TEST_F(TutorialTest, ContactsAndPressesOutOfTurnSkipNoLesson) {
  LoadTutorial();
  LeadUntil(Phase::Jump);
  Release(kBrake);
  Release(kThrottle);
  Step(30);
  // Back over the gas can, and on to where the used-up backward trigger stood.
  GameObject* can = GameObject::Find(TutorialTrigger::kGasCan);
  ASSERT_NE(can, nullptr) << "the lesson's can stays on the track";
  EXPECT_EQ(GameObject::Find(TutorialTrigger::kBackwardTrigger), nullptr);
  GameObject& vehicle = *GameManager::instance()->player;
  for (int pass = 0; pass < 2; ++pass) {
    // Speed left over from the drive would carry the vehicle off the can after the move, so the
    // bodies are stopped first.
    vehicle_recovery::StopBodies(vehicle);
    // MoveAssembly takes a displacement, so the body's position is subtracted from the target, a
    // point 0.3 above the can.
    vehicle_recovery::MoveAssembly(vehicle, can->transform().position() + Vec3{0, 0.3f, 0} - Body()->position());
    Step(10);
    EXPECT_EQ(tutorial->phase, Phase::Jump);
  }
  // No freeze is waiting in this phase, so taps on either button must change neither the lesson
  // nor the time scale.
  TapButton(kBrake);
  TapButton(kThrottle);
  EXPECT_EQ(tutorial->phase, Phase::Jump);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  LeadUntil(Phase::TiltFront);
  Release(kThrottle);
  Step(5);
  // The brake is tried first on purpose: it must neither advance the phase nor schedule the
  // success message.
  HoldFor(kBrake, 20);
  EXPECT_EQ(tutorial->phase, Phase::TiltFront) << "brake does nothing before the throttle lesson";
  EXPECT_FALSE(tutorial->IsInvoking(Tutorial::kDone));
  HoldFor(kThrottle, 10);
  // The first press has already moved on to TiltBack; a second one must not advance any further.
  HoldFor(kThrottle, 10);
  EXPECT_EQ(tutorial->phase, Phase::TiltBack);
  HoldFor(kBrake, 10);
  Step(30);
  HoldFor(kBrake, 10);
  // The held vehicle's colliders leave and re-enter the airtime trigger as it turns.
  vehicle_recovery::MoveAssembly(vehicle, {0, 3, 0});
  Step(5);
  // The two moves cancel out, so the vehicle leaves the trigger and comes back to where it was
  // held, and this new contact must not restart or skip a lesson.
  vehicle_recovery::MoveAssembly(vehicle, {0, -3, 0});
  Step(5);
  EXPECT_EQ(tutorial->phase, Phase::TiltBack);
  EXPECT_EQ(tutorial->axis, 0.0f) << "a release always stops the turn";
  LeadToGarage();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Garage");
}

TEST_F(TutorialTest, ThePauseMenusHomeLeavesEvenWhileTimeIsFrozen) {
  LoadTutorial();
  LeadUntil(Phase::Throttle);
  ASSERT_TRUE(tutorial->waitingForTap());
  TapButton("PauseButton");
  TapButton("QuitButton");
  TapButton("QuitYesButton");
  // Game time stands still here, so leaving must not depend on a delay in scaled time.
  Step(30);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Garage");
  // The time scale outlives the scene, so it has to be back at 1 or the garage would start frozen.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(tutorial_progress::IsDone()) << "leaving on purpose counts as having seen it";
}

}  // namespace
