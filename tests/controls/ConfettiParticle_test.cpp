// Confetti: the rain shows its camera, the fireworks alternate the two bursts starting
// with the second one at places within the screen, and stopping ends them.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/ConfettiParticle.h"
#include "platform/application.h"
#include "platform/content_folder.h"
#include "platform/particles.h"
#include "scenes/ConfettiBuilder.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Builds the confetti from the real content folder and runs one frame, so each test begins with it
// idle. Rain and fireworks are then started by hand, as after a win. Fireworks repeat every half
// second, and each burst writes one log line, so counting those lines tells how many have gone off
// even when one system has fired twice.
class ConfettiTest : public EngineTest {
 protected:
  ConfettiTest() {
    const auto content = ConfettiContent::Load(ConfettiContent::File(platform::ContentFolder()));
    EXPECT_TRUE(content.ok()) << content.error;
    {
      ConstructionScope scope;  // as in a scene being loaded
      confetti = BuildConfetti(content.value)->GetComponent<ConfettiParticle>();
    }
    Step();
  }
  static bool Bursting(const Ref<ParticleSystem>& burst) { return burst->isPlaying(); }
  int ExplosionLogs() const {
    const auto& lines = log.lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "Randomize Explosion"));
  }

  ConfettiParticle* confetti = nullptr;
};

TEST_F(ConfettiTest, RainShowsTheConfettiCameraAndRainsInEveryColour) {
  EXPECT_FALSE(confetti->confettiCam->gameObject().activeSelf());
  EXPECT_EQ(confetti->confettiRain->particleCount(), 0) << "nothing before the race is won";
  confetti->PlayRain();
  EXPECT_TRUE(confetti->confettiCam->gameObject().activeSelf());
  // Half the screen height as orthographic size makes one world unit one pixel, which is why burst
  // positions can be compared with the screen size below.
  EXPECT_FLOAT_EQ(confetti->confettiCam->orthographicSize, static_cast<float>(Screen::height()) / 2) << "pixels";
  Advance(1);
  for (ParticleSystem* column : confetti->confettiRain->gameObject().GetComponentsInChildren<ParticleSystem>()) {
    EXPECT_GT(column->particleCount(), 0) << column->name();
  }
}

TEST_F(ConfettiTest, FireworksAlternateTheBurstsStartingWithTheSecondAtPlacesOnTheScreen) {
  confetti->PlayFireworks();
  EXPECT_TRUE(Bursting(confetti->confettiExplosion2));
  EXPECT_FALSE(Bursting(confetti->confettiExplosion1));
  EXPECT_EQ(ExplosionLogs(), 1);
  // Bursts come at 0, 0.5 and 1 s; the extra 0.02 s puts each check just past one.
  Advance(0.52);
  EXPECT_TRUE(Bursting(confetti->confettiExplosion1));
  EXPECT_EQ(ExplosionLogs(), 2);
  Advance(0.5);
  EXPECT_EQ(ExplosionLogs(), 3);
  EXPECT_TRUE(confetti->alternateFlag) << "three bursts: second, first, second; the first is next";
  for (const auto& burst : {confetti->confettiExplosion1, confetti->confettiExplosion2}) {
    const Vec3 at = burst->transform().localPosition();
    // Positions are measured from the centre, so on a screen 1000 pixels wide a burst lies between
    // -400 and 400.
    EXPECT_LE(std::abs(at.x), 0.4f * static_cast<float>(Screen::width()));
    EXPECT_LE(std::abs(at.y), 0.4f * static_cast<float>(Screen::height()));
    EXPECT_EQ(at.z, 0);
    EXPECT_NE(at, Vec3::zero()) << "moved to a random place";
  }
}

TEST_F(ConfettiTest, StoppingTheExplosionsEndsTheRepetitionAndBothBursts) {
  confetti->PlayFireworks();
  Advance(0.52);
  confetti->StopExplosions();
  EXPECT_FALSE(confetti->IsInvoking(ConfettiParticle::kRandomizeExplosions));
  for (const auto& burst : {confetti->confettiExplosion1, confetti->confettiExplosion2}) {
    // Emission has to end for both systems; particles already in the air are not checked.
    EXPECT_FALSE(burst->isEmitting());
  }
  // A repetition still running would add four more bursts in this time, so the count staying at 2
  // shows that it ended.
  Advance(2);
  EXPECT_EQ(ExplosionLogs(), 2);
}

}  // namespace
