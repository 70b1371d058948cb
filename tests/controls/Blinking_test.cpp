// The blinking sprite: its rhythm, its beep on every second toggle, a second start
// that changes nothing, and the ways it stops (asked to, deactivated, race over).
#include <gtest/gtest.h>

#include "controls/Blinking.h"
#include "platform/audio.h"
#include "platform/gui_packed_sprite.h"
#include "race/race_test_scene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Puts a sprite, an audio source and the blinker on one object and lets simulated time run, then
// reads the hidden flag, the one-shots still playing and the pending repetition. Tests set the
// blinker's fields after Add and before the first Step, which is when a blinker with playOnAwake
// makes its first toggle. The later tests drive the fuel warning of a real race scene through the
// gas level instead of calling the blinker.
class BlinkingTest : public EngineTest {
 protected:
  BlinkingTest() {
    // The switch is static and outlives a test, so each one starts from a known value; one test
    // below turns it off.
    Database::isSFXon = true;
    object = GameObject::Create("Warning");
    sprite = object->AddComponent<PackedSprite>();
    beep = object->AddComponent<AudioSource>();
    beep->playOnAwake = false;
  }
  Blinking* Add(bool playOnAwake = true, bool useSound = false) {
    auto* blinking = object->AddComponent<Blinking>();
    blinking->playOnAwake = playOnAwake;
    blinking->useSound = useSound;
    blinking->sound = AudioClip::Create("fuel_beep", 0.15f);
    return blinking;
  }
  bool shown() const { return !sprite->IsHidden(); }

  GameObject* object = nullptr;
  PackedSprite* sprite = nullptr;
  AudioSource* beep = nullptr;
};

TEST_F(BlinkingTest, WithTheDefaultsTheSpriteTogglesOncePerSecondAndBeepsEverySecondToggle) {
  Blinking* blinking = Add(true, true);
  Step();  // the first toggle comes at once: hidden, no beep
  EXPECT_TRUE(blinking->isBlink);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(beep->oneShots().empty());
  struct Moment {
    double at;  // seconds after the first toggle
    bool shown;
    bool beeping;
  };
  const Moment moments[] = {{0.95, false, false}, {1.05, true, true}, {1.95, true, false},
                            {2.05, false, false}, {3.05, true, true}};
  double now = 0;
  // Moments count from the first toggle, so each pass advances by the difference, such as 1.05 -
  // 0.95 = 0.1 s. The 0.15 s beep that begins at 1 s is still playing at 1.05 and gone by 1.95.
  for (const Moment& m : moments) {
    Advance(m.at - now);
    now = m.at;
    EXPECT_EQ(shown(), m.shown) << "at " << m.at;
    EXPECT_EQ(!beep->oneShots().empty(), m.beeping) << "at " << m.at;
  }
  EXPECT_EQ(beep->clip, blinking->sound) << "the source was given the beep on the first frame";
}

TEST_F(BlinkingTest, StartingAgainWhileBlinkingKeepsTheRhythmAndTheDelay) {
  Blinking* blinking = Add(false);
  blinking->delay = 0.5f;
  Step();
  blinking->StartBlink();
  Advance(0.3);
  // A restart here would put the first toggle at 0.8 s instead of 0.5. A second repetition beside
  // the first would toggle at 0.5, 0.8 and 1.5 s and leave the sprite hidden at the last check.
  blinking->StartBlink();
  Advance(0.15);
  EXPECT_TRUE(shown()) << "the first toggle is still 0.5 s after the first start";
  Advance(0.1);
  EXPECT_FALSE(shown());
  Advance(1.0);
  EXPECT_TRUE(shown()) << "one toggle per second, not two";
}

TEST_F(BlinkingTest, StopAndResetEndTheRepetitionDifferently) {
  Blinking* blinking = Add();
  Step();
  blinking->StopBlink();
  EXPECT_FALSE(blinking->isBlink);
  EXPECT_FALSE(blinking->IsInvoking(Blinking::kBlink));
  // Starts again so that Reset has a repetition to cancel; StopBlink cleared the flag, so this
  // start is not ignored.
  blinking->StartBlink();
  blinking->alternate = true;
  blinking->Reset();
  EXPECT_FALSE(blinking->IsInvoking(Blinking::kBlink));
  EXPECT_TRUE(blinking->isBlink) << "Reset leaves the flag";
  EXPECT_FALSE(blinking->alternate);
}

TEST_F(BlinkingTest, ADeactivatedObjectStopsAtItsNextToggle) {
  Blinking* blinking = Add();
  Step();
  object->SetActive(false);
  // Runs past the one-second toggle, where the inactive object is noticed.
  Advance(1.05);
  EXPECT_FALSE(blinking->IsInvoking(Blinking::kBlink));
}

TEST_F(BlinkingTest, TheBeepFollowsTheSoundEffectsSwitch) {
  Add(true, true);
  Database::isSFXon = false;
  Step();
  EXPECT_EQ(beep->volume, 0);
  Database::isSFXon = true;
  Advance(1.05);
  EXPECT_EQ(beep->volume, 1);
}

class FuelLowBlinkingTest : public race_test::RaceTest {};

TEST_F(FuelLowBlinkingTest, TheLowFuelWarningHidesAndStopsOnceTheRaceIsOver) {
  GameManager& race = Started();
  GameObject& warning = *race.GUIList->fuelLow;
  auto* blinking = warning.GetComponent<Blinking>();
  ASSERT_NE(blinking, nullptr);
  race.gas = race.maxGas * 0.2f;
  Advance(1.05);  // hidden at once, shown again a second later
  ASSERT_FALSE(warning.GetComponent<SpriteRoot>()->IsHidden());
  race.isFinish = true;
  // The toggle due at 2 s would hide the sprite anyway, so the check that nothing is still
  // scheduled is what proves the stop.
  Advance(1.0);
  EXPECT_TRUE(warning.GetComponent<SpriteRoot>()->IsHidden());
  EXPECT_FALSE(blinking->IsInvoking(Blinking::kBlink));
}

TEST_F(FuelLowBlinkingTest, TheRaceStartsAndStopsTheWarningsBlinking) {
  GameManager& race = Started();
  auto* blinking = race.GUIList->fuelLow->GetComponent<Blinking>();
  race.gas = race.maxGas * 0.2f;
  Step();
  EXPECT_TRUE(blinking->isBlink);
  EXPECT_TRUE(race.GUIList->fuelLow->activeSelf());
  // Filling the tank takes away the warning's cause; one frame later the race has both stopped the
  // blinking and deactivated the object.
  race.Refuel();
  Step();
  EXPECT_FALSE(blinking->isBlink);
  EXPECT_FALSE(race.GUIList->fuelLow->activeSelf());
}

}  // namespace
