// An upgrade bought in the garage reaches the next race: the same vehicle, driven the
// same way on the same level, gets further in the same time with a stronger engine.
// Real garage, real race scene, real Bullet.
#include <gtest/gtest.h>

#include "controls/DriveBot.h"
#include "race/GameManager.h"
#include "scenes/DriveBotSetup.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

constexpr int kCar = 0;  // the starter, owned from the start
constexpr int kEngineSteps = 15;
constexpr double kDriveSeconds = 6;

class UpgradeRaceTest : public GarageTest {
 protected:
  // Metres the bot drives World1 in the first seconds after the countdown.
  float RaceDistance() {
    SceneManager::LoadScene("World1");
    engine.LoadPendingScene();
    Step();
    GameManager* race = GameManager::instance();
    EXPECT_NE(race, nullptr);
    if (!race) return 0;
    Advance(GameManager::kCountdownSeconds + kDriveSeconds);
    EXPECT_FALSE(race->isLose) << "the run ended early";
    return race->distancePlayer;
  }

  void BuyEngineSteps(int steps) {
    Tap("NextButton");
    ASSERT_EQ(garage->phase, GarageManager::Phase::SelectUpgrade);
    for (int i = 0; i < steps; ++i) {
      Tap("UpgradeButton0");
      ASSERT_TRUE(Shown(garage->dialogBox));
      Tap("DialogBoxOkButton");
    }
  }
};

TEST_F(UpgradeRaceTest, AnEngineBoughtInTheGarageMakesTheNextRaceFaster) {
  PlayerPrefs::SetInt("Car", kCar);
  PlayerPrefs::SetInt("Cash", 1000000);
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Throttle), nullptr);
  Open();
  const float before = RaceDistance();

  SceneManager::LoadScene("Garage");
  engine.LoadPendingScene();
  Step();
  garage = GarageManager::Instance();
  ASSERT_NE(garage, nullptr);
  ASSERT_NO_FATAL_FAILURE(BuyEngineSteps(kEngineSteps));
  const float after = RaceDistance();

  EXPECT_GT(after, before * 1.05f) << "before " << before << " m, after " << after << " m";
}

}  // namespace
