// The pause menu's Respawn in a real race scene, pressed as a player would (pause,
// Respawn, Resume): the vehicle drops back from high above the track, and the drop is
// no stunt. The race camera stays level and keeps its place above the vehicle all the
// way down, and the landing pays no airtime, no flip and no cheer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/CamMarker.h"
#include "controls/PauseButtonController.h"
#include "controls/SmoothFollow.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "platform/time.h"
#include "race/GuiList.h"
#include "race/race_test_scene.h"

using namespace platform;

namespace {

constexpr int kRespawns = 5;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMaxDropSeconds = 6;
constexpr double kSettleSeconds = 1;  // watched after the landing
// The race camera's picture counts as level while its horizon tips less than this.
constexpr float kLevelDegrees = 10;
// Metres the rig may be off its place above a falling vehicle.
constexpr float kRigSlackMetres = 0.5f;

class RespawnDropTest : public race_test::RaceTest {
 protected:
  void PressRespawnOnThePauseMenu() {
    ASSERT_TRUE(UIManager::instance().TapControl("PauseButton"));
    Step(2);  // pressed, then let go
    ASSERT_EQ(Time::timeScale(), 0) << "the pause button pauses";
    ASSERT_TRUE(UIManager::instance().TapControl("RespawnButton"));
    Step(2);
    ASSERT_TRUE(UIManager::instance().TapControl("ResumeButton"));
    Step(2);
    ASSERT_EQ(Time::timeScale(), 1);
  }

  // Steps until the vehicle has stood on the ground again for a second, noting how far
  // the picture tipped and how far the rig strayed from its place above the vehicle.
  void FallToTheGround() {
    const SmoothFollow& rig = *CamMarker::instance()->GetCameraFollow();
    double landedAt = -1;
    for (double t = 0; t < kMaxDropSeconds; t += kFrameSeconds) {
      Step();
      const float lean = std::asin(std::abs(Camera::main()->transform().right().y)) * mathf::kRad2Deg;
      worstLeanDegrees = std::max(worstLeanDegrees, lean);
      const float above = rig.transform().position().y - gm->playerCar->transform().position().y;
      worstRigStrayMetres = std::max(worstRigStrayMetres, std::abs(above - rig.height));
      cheered = cheered || gui().yeahFX->isPlaying() || gui().crowdFX->isPlaying();
      if (landedAt < 0 && gm->mc->isGround) landedAt = t;
      if (landedAt >= 0 && t > landedAt + kSettleSeconds) return;
    }
    ADD_FAILURE() << "the vehicle did not land and settle";
  }

  float worstLeanDegrees = 0;
  float worstRigStrayMetres = 0;
  bool cheered = false;
};

TEST_F(RespawnDropTest, TheDropKeepsTheCameraLevelAndPaysNothing) {
  Started();
  Advance(1);  // settled on the flat ground, the gas never touched
  StopAllSounds();
  for (int i = 0; i < kRespawns; ++i) {
    SCOPED_TRACE("respawn " + std::to_string(i + 1));
    ASSERT_NO_FATAL_FAILURE(PressRespawnOnThePauseMenu());
    EXPECT_GT(gm->playerCar->transform().position().y, PauseButtonController::kRespawnHeight - 1);
    FallToTheGround();
  }
  EXPECT_LT(worstLeanDegrees, kLevelDegrees);
  EXPECT_LT(worstRigStrayMetres, kRigSlackMetres);
  EXPECT_EQ(gm->tally.airtimeCoins, 0);
  EXPECT_EQ(gm->tally.flips, 0);
  EXPECT_EQ(gm->cash, 0);
  EXPECT_FALSE(cheered) << "a respawn drop is no stunt";
  EXPECT_FALSE(gm->isDead);
}

// Held lean turns the vehicle over and over on the way down, which in a jump would pay
// flips in the air.
TEST_F(RespawnDropTest, LeaningThroughTheDropPaysNoFlip) {
  Started();
  Advance(1);
  ASSERT_NO_FATAL_FAILURE(PressRespawnOnThePauseMenu());
  ASSERT_TRUE(UIManager::instance().PressControl("TiltBackButton"));
  float turnedDegrees = 0;
  float lastPitch = gm->mc->PitchAngle();
  const float liftedTo = gm->playerCar->transform().position().y;
  for (double t = 0; t < kMaxDropSeconds; t += kFrameSeconds) {
    Step();
    if (gm->mc->isGround && gm->playerCar->transform().position().y < liftedTo - 1) break;
    turnedDegrees += std::abs(mathf::DeltaAngle(lastPitch, gm->mc->PitchAngle()));
    lastPitch = gm->mc->PitchAngle();
  }
  UIManager::instance().ReleaseControl("TiltBackButton");
  EXPECT_GT(turnedDegrees, 360) << "the lean should turn the vehicle right over";
  EXPECT_EQ(gm->tally.flips, 0);
  EXPECT_EQ(gm->cash, 0);
}

}  // namespace
