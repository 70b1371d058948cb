// The move frame: held buttons become GameInput's values every frame, the rider's
// clips follow throttle and brake, the brake skid, and what a finished run ignores.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/drive_buttons_scene.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "race/GameManager.h"
#include "race/race_test_scene.h"

using namespace platform;

namespace {

// The buttons held together, and the two GameInput values they must produce: 1 for throttle or
// lean forward, -1 for brake or lean back, 0 for neither.
struct HeldCase {
  std::vector<const char*> held;
  float forwardBackward;
  float rightLeft;
};

class MoveButtonsTest : public DriveButtonsTest {};

TEST_F(MoveButtonsTest, HeldButtonsSetTheInputValuesAndLettingGoResetsThem) {
  const std::vector<HeldCase> cases = {
      {{}, 0, 0},
      {{kThrottle}, 1, 0},
      {{kBrake}, -1, 0},
      {{kThrottle, kBrake}, 1, 0},  // throttle wins
      {{kLeanFront}, 0, 1},
      {{kLeanBack}, 0, -1},
      {{kLeanFront, kLeanBack}, 0, 1},  // lean forward wins
      {{kBrake, kLeanBack}, -1, -1},
  };
  for (const HeldCase& c : cases) {
    std::string label;
    for (const char* name : c.held) {
      label += std::string(name) + " ";
      Press(name);
    }
    EXPECT_EQ(input->forwardBackward, c.forwardBackward) << label;
    EXPECT_EQ(input->rightLeft, c.rightLeft) << label;
    // Letting go of all of them must bring both values back to 0, which also gives the next case a
    // clean start.
    for (const char* name : c.held) Release(name);
    EXPECT_EQ(input->forwardBackward, 0) << label;
    EXPECT_EQ(input->rightLeft, 0) << label;
  }
}

// While input is inactive the values freeze at 1 and -1, even though both buttons are released and
// the brake goes down. The buttons still track their own state, so the first active frame reads
// the held brake as -1 and the lean as 0.
TEST_F(MoveButtonsTest, InactiveInputStopsTheButtonsWithoutResettingTheValues) {
  Press(kThrottle);
  Press(kLeanBack);
  input->isInputActive = false;
  Release(kThrottle);
  Release(kLeanBack);
  Press(kBrake);
  EXPECT_EQ(input->forwardBackward, 1);
  EXPECT_EQ(input->rightLeft, -1);
  input->isInputActive = true;
  Step();
  EXPECT_EQ(input->forwardBackward, -1);
  EXPECT_EQ(input->rightLeft, 0);
}

// Throttle and lean are written by separate components: with the move frame disabled its value
// stays at 0, while the lean value still follows its button both ways.
TEST_F(MoveButtonsTest, TheLeanFrameAloneWritesTheLeanValue) {
  move->SetEnabled(false);
  Press(kLeanBack);
  EXPECT_EQ(input->rightLeft, -1);
  Press(kThrottle);
  EXPECT_EQ(input->forwardBackward, 0);
  Release(kLeanBack);
  EXPECT_EQ(input->rightLeft, 0);
}

// Adds what the move frame reaches for beyond the buttons: a race controller with a brake sound,
// and a rider with clips to cross-fade.
class MoveButtonsWithRaceTest : public DriveButtonsTest {
 protected:
  MoveButtonsWithRaceTest() {
    // The race controller's state only: disabled before its first frame, so it runs no race.
    race = GameObject::Create("GameManager")->AddComponent<GameManager>();
    race->SetEnabled(false);
    skid = GameObject::Create("BrakeAudio")->AddComponent<AudioSource>();
    // The source must start silent, so that isPlaying tells whether the brake started the skid.
    skid->playOnAwake = false;
    skid->clip = AudioClip::Create("brake", 5);
    race->brakeAudio = skid;
    rider = GameObject::Create("driver")->AddComponent<Animation>();
    for (const char* clip : {"car_idle", "car_run", "car_reverse"}) {
      rider->AddClip(std::make_shared<AnimationClip>(clip, 1.0f, WrapMode::Loop));
    }
    // The clips are added before the rider is handed over, so they are there when the move frame
    // plays them by name.
    move->SetDriver(rider);
  }

  // Empty as long as no clip has been played, which is how a test sees that the rider was left
  // alone.
  std::string_view Clip() const { return rider->currentClip(); }

  GameManager* race = nullptr;
  AudioSource* skid = nullptr;
  Animation* rider = nullptr;
};

TEST_F(MoveButtonsWithRaceTest, ThrottleAndBrakeCrossFadeTheRider) {
  Press(kThrottle);
  EXPECT_TRUE(move->isThrottle);
  EXPECT_EQ(Clip(), "car_run");
  // Tapping the brake under a held throttle must not send the rider to idle on release. With no
  // throttle held, the same tap further down does end in idle.
  Press(kBrake);
  Release(kBrake);
  EXPECT_EQ(Clip(), "car_run");  // throttle still held
  Release(kThrottle);
  EXPECT_FALSE(move->isThrottle);
  EXPECT_EQ(Clip(), "car_idle");
  Press(kBrake);
  Release(kBrake);
  EXPECT_EQ(Clip(), "car_idle");
}

// isBrake outlives the button. It is set on the press, stays set after the release, and holds back
// the volume fade, so the volume is still 0.4 ten frames later.
TEST_F(MoveButtonsWithRaceTest, BrakeInTheAirStartsNoSkidButIsStillBraking) {
  skid->volume = 0.4f;
  Press(kBrake);
  EXPECT_TRUE(move->isBrake);
  EXPECT_FALSE(skid->isPlaying());
  EXPECT_FLOAT_EQ(skid->volume, 0.4f);  // held while braking
  Release(kBrake);
  EXPECT_TRUE(move->isBrake);  // only reversing clears it
  Step(10);
  EXPECT_FLOAT_EQ(skid->volume, 0.4f);
}

TEST_F(MoveButtonsWithRaceTest, TheSkidFadesOneVolumePerSecondWhileNotBraking) {
  skid->volume = 1;
  Advance(0.5);
  EXPECT_NEAR(skid->volume, 0.5f, 0.02f);
  // Another full second would take the volume from 0.5 to -0.5; exactly 0 shows that the fade
  // stops there.
  Advance(1);
  EXPECT_EQ(skid->volume, 0);
}

// Two paths start from one press. The pointer events that set isThrottle and isBrake and play the
// clips are ignored once isDead is set, but the held state is still read each frame, so
// forwardBackward is 1, with throttle winning over brake.
TEST_F(MoveButtonsWithRaceTest, AFinishedRunIgnoresPointerEventsButButtonsStillDrive) {
  race->isDead = true;
  Press(kThrottle);
  Press(kBrake);
  EXPECT_FALSE(move->isThrottle);
  EXPECT_FALSE(move->isBrake);
  EXPECT_EQ(Clip(), "");
  EXPECT_EQ(input->forwardBackward, 1);
}

}  // namespace

// The race's own buttons on a real vehicle on flat ground.
class MoveButtonsOnTheGroundTest : public race_test::RaceTest {
 protected:
  MoveButtonController& move() { return *gm->GUIList->buttonController; }
  // Presses by control name, then runs a frame so that the press reaches the input values. ASSERT
  // in a helper returns from the helper only; the test itself goes on after the failure.
  void Press(const char* name) {
    ASSERT_TRUE(UIManager::instance().PressControl(name)) << name;
    Step();
  }
  void Release(const char* name) {
    ASSERT_TRUE(UIManager::instance().ReleaseControl(name)) << name;
    Step();
  }
  static constexpr const char* kThrottle = "MoveForwardButton";
  static constexpr const char* kBrake = "MoveReverseButton";
};

TEST_F(MoveButtonsOnTheGroundTest, BrakingOnTheGroundSkidsAndBrakingWhileRollingBackStartsReversing) {
  RaceTrack track;
  // The dust the brake is expected to raise comes from the track's particle template, so this
  // track has to supply one.
  track.terrainParticle = MakeTemplate("dust", [] {
    GameObject* dust = GameObject::Create("dust");
    dust->AddComponent<ParticleSystem>();
    return dust;
  });
  Build(0, track);
  Advance(GameManager::kCountdownSeconds + 0.5);
  // Ground contact comes from the wheels' ground detectors.
  if (!gm->GetIsGround()) GTEST_SKIP() << "the vehicle reports no ground contact on flat ground";
  // The vehicle needs forward speed first: the brake press below must count as braking, not as the
  // start of reversing.
  Press(kThrottle);
  Advance(2);
  Release(kThrottle);
  // Set low on purpose, so that the volume of 1 after the press shows that braking raises it.
  gm->brakeAudio->volume = 0.3f;
  Press(kBrake);
  EXPECT_TRUE(move().isBrake);
  EXPECT_TRUE(gm->brakeAudio->isPlaying());
  EXPECT_EQ(gm->brakeAudio->volume, 1);
  EXPECT_TRUE(gm->mc->dustsPS->isPlaying());
  // Steps frame by frame until the held brake has stopped the vehicle and turned it backwards,
  // giving up after 600 frames so that a vehicle that never reverses fails the test instead of
  // hanging it.
  for (int frame = 0; frame < 600 && !gm->isBackward; ++frame) Step();  // brake, then reverse
  ASSERT_TRUE(gm->isBackward);
  // gm->isBackward follows the vehicle, while the move frame's own flag changes only on a press
  // event. It therefore takes a release and a second press, made while rolling back, to set
  // isBackward and clear isBrake.
  EXPECT_FALSE(move().isBackward);  // a finger held still reports nothing
  Release(kBrake);
  // Emission is what must stop; particles already in the air may live on, so isPlaying would be
  // the wrong thing to ask.
  EXPECT_FALSE(gm->mc->dustsPS->isEmitting());
  Press(kBrake);
  EXPECT_TRUE(move().isBackward);
  EXPECT_FALSE(move().isBrake);  // the skid may fade now
  EXPECT_FALSE(gm->mc->dustsPS->isEmitting());
  EXPECT_EQ(gameInput->forwardBackward, -1);
}
