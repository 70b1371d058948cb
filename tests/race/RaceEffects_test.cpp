// The race's visual effects where the race drives them: it opens on black and clears,
// the slow motion ends in fireworks, the finish line celebrates with confetti, and the
// result panel stops the bursts and blinks its "touch to continue" prompt.
#include <gtest/gtest.h>

#include "controls/Blinking.h"
#include "controls/ConfettiParticle.h"
#include "platform/gui_sprite.h"
#include "race/RaceEnd.h"
#include "race/race_test_scene.h"

using namespace platform;

namespace {

class RaceEffectsTest : public race_test::RaceTest {
 protected:
  ConfettiParticle& Confetti() const { return *gm->GUIList->confettiManager->GetComponent<ConfettiParticle>(); }
};

TEST_F(RaceEffectsTest, TheRaceOpensOnBlackAndClearsWithinTheCountdown) {
  Build();
  Step();
  const auto* cover = gm->GUIList->blackScreen->GetComponent<SpriteRoot>();
  EXPECT_EQ(cover->color, (Color{0, 0, 0, 1}));
  Advance(1.25);
  EXPECT_EQ(cover->color.a, 0);
  EXPECT_LT(1.25, GameManager::kCountdownSeconds + 0.05) << "the player sees the start";
}

TEST_F(RaceEffectsTest, SlowMotionEndsInFireworks) {
  Started();
  gm->SlowMo();
  EXPECT_FALSE(Confetti().IsInvoking(ConfettiParticle::kRandomizeExplosions));
  gm->SlowMoOff();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Confetti().IsInvoking(ConfettiParticle::kRandomizeExplosions));
}

TEST_F(RaceEffectsTest, TheResultPanelEndsTheFireworksOfTheFinishLineAndBlinksItsPrompt) {
  Started();
  gm->FinishGUI();
  gm->CelebrateFinishLine();
  EXPECT_TRUE(Confetti().confettiCam->gameObject().activeSelf());
  EXPECT_TRUE(Confetti().confettiRain->isPlaying());
  auto* prompt = gm->GUIList->touchContinue->GetComponent<Blinking>();
  ASSERT_NE(prompt, nullptr);
  Advance(RaceEnd::kFinishDelaySeconds - 0.1);
  EXPECT_TRUE(Confetti().IsInvoking(ConfettiParticle::kRandomizeExplosions));
  EXPECT_FALSE(prompt->isBlink);
  Advance(0.2);
  EXPECT_FALSE(Confetti().IsInvoking(ConfettiParticle::kRandomizeExplosions));
  EXPECT_FALSE(Confetti().confettiExplosion1->isEmitting());
  EXPECT_TRUE(prompt->isBlink);
}

}  // namespace
