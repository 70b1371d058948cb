// The ways a run ends, reached through physics on small modules of content/modules/test
// with the throttle held, as a player would: drowning in a pond, running dry, hitting a
// drum, crossing the finish line. Each shows its own end status and picture and pays
// the run's coins into the progress store exactly once; the finish line is cheered,
// every other end sounds lost. The water vehicle crosses the same pond and drives on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/gcc_string_warnings.h"
#include "platform/gui.h"
#include "race/RaceEnd.h"
#include "race/race_test_scene.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/WorldScene.h"

using namespace platform;
using LoseState = GameManager::LoseState;

namespace {

constexpr int kOwnedCoins = 300;

struct EndCase {
  const char* name;
  std::vector<std::string> modules;
  float fuel;             // units in the tank at the start; 0: the vehicle's full tank
  LoseState state;
  const char* caption;    // the end status animation
  const char* words;      // what its label reads
  std::vector<int> pictures;
  bool cheered;           // the win sounds instead of the lose sound
};

class RaceEndOnTrackTest : public race_test::RaceTest, public testing::WithParamInterface<EndCase> {
 protected:
  RaceEndOnTrackTest() { flatGround = false; }

  void Race(const std::vector<std::string>& names, int slot = 0) {
    auto modules = LoadModuleSequence(names);
    ASSERT_TRUE(modules.ok()) << modules.error;
    PlayerPrefs::SetInt("Cash", kOwnedCoins);
    RaceTrack track;
    track.modul = modules.value;
    track.vehicleSpawn = {0, vehicle_test::RestHeight(vehicle_test::AllContent().at(static_cast<std::size_t>(slot))), 3};
    Build(slot, track);
    Advance(GameManager::kCountdownSeconds + 0.05);
    ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  }

  // Drives until the run is over and the race end has begun (or the time is up).
  void DriveToEnd(double maxSeconds) {
    for (double t = 0; t < maxSeconds && !gm->isFinish; t += 1.0 / 60) Step();
  }

  // Drives until the result panel has paid out (or the time is up).
  void DriveToResult(double maxSeconds) {
    for (double t = 0; t < maxSeconds && !gm->isPaidOut; t += 1.0 / 60) Step();
  }

  std::vector<int> PicturesShown() {
    std::vector<int> shown;
    for (std::size_t i = 0; i < gui().endVisual.size(); ++i) {
      if (gui().endVisual[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
};

TEST_P(RaceEndOnTrackTest, EndsItsWayShowsItsStatusAndPaysTheRunOnce) {
  const EndCase& c = GetParam();
  Race(c.modules);
  if (c.fuel > 0) gm->gas = c.fuel;
  DriveToEnd(30);
  ASSERT_TRUE(gm->isFinish) << "distance " << gm->distancePlayer;
  EXPECT_EQ(gui().loseFX->isPlaying(), !c.cheered);
  EXPECT_EQ(gui().successFX->isPlaying(), c.cheered);
  EXPECT_EQ(gui().clapsFX->isPlaying(), c.cheered);
  DriveToResult(30);
  ASSERT_TRUE(gm->isPaidOut) << "distance " << gm->distancePlayer;
  EXPECT_EQ(gm->loseState, c.state);
  EXPECT_GT(gm->tally.coinsPicked, 0);
  EXPECT_EQ(gm->cash, gm->tally.coinsPicked);
  const SpriteAnimation* caption = gui().endStatus->currentAnimation();
  EXPECT_EQ(caption ? caption->name : "", c.caption);
  const auto* label = gui().endStatus->GetComponentInChildren<SpriteText>(true);
  EXPECT_EQ(label ? label->text : "", c.words);
  EXPECT_EQ(PicturesShown(), c.pictures);
  GCC_STRING_FALSE_POSITIVE_BEGIN
  EXPECT_EQ(gui().coinFin->text, "+" + std::to_string(gm->cash) + " Coins");
  GCC_STRING_FALSE_POSITIVE_END
  EXPECT_EQ(PlayerData::GetCoins(), kOwnedCoins + gm->cash);

  // The wreck keeps tumbling and touching things; nothing is paid again.
  Advance(2 * RaceEnd::kFinishDelaySeconds);
  EXPECT_EQ(gm->loseState, c.state);
  EXPECT_EQ(PlayerData::GetCoins(), kOwnedCoins + gm->cash);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), kOwnedCoins + gm->cash);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RaceEndOnTrackTest,
    testing::Values(EndCase{"Drown", {"test/pond", "test/plain"}, 0, LoseState::Drown, "Crashed", "CRASHED!", {0}, false},
                    EndCase{"Fuel", {"test/plain", "test/rise", "test/plain"}, 10, LoseState::Fuel, "FuelOut", "OUT OF FUEL", {1}, false},
                    EndCase{"Drum", {"test/drum", "test/plain"}, 0, LoseState::Crash, "Crashed", "CRASHED!", {0}, false},
                    EndCase{"FinishLine", {"test/finish", "test/plain"}, 0, LoseState::Win, "Win", "YOU WIN!", {2}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Past a world's last module, with its finish line, there is no more track: a vehicle
// crossing the line at speed (switched off there) must stop on the run-out, not fall off.
TEST_F(RaceEndOnTrackTest, AVehicleCrossingAWorldsFinishLineStaysOnItsRunOut) {
  for (int level = 0; level < kWorldCount; ++level) {
    const auto world = WorldContent::Load(WorldContent::File(level));
    ASSERT_TRUE(world.ok()) << world.error;
    const std::string& finish = world.value.modul.back();
    SCOPED_TRACE(finish);
    Race({"test/plain", "test/plain", "test/plain", finish});
    for (double t = 0; t < 30 && !gm->isDead; t += 1.0 / 60) Step();
    ASSERT_TRUE(gm->isDead) << "the line was not reached";
    const float speedAtTheLine = gm->playerCar->GetComponent<Rigidbody>()->velocity().magnitude();
    EXPECT_GT(speedAtTheLine, 8) << "too slow to show anything";
    Advance(10);
    EXPECT_GT(gm->playerCar->transform().position().y, -2) << "fell off the end of the track";
    engine.DestroyAllObjects(true);
  }
}

class WaterVehicleTest : public RaceEndOnTrackTest {};

TEST_F(WaterVehicleTest, TheWaterVehicleCrossesThePondAndDrivesOn) {
  Race({"test/pond", "test/plain", "test/plain"}, GameManager::kWaterVehicleSlot);
  for (double t = 0; t < 20 && gm->playerCar->transform().position().z < 80; t += 1.0 / 60) Step();
  EXPECT_FALSE(gm->isDead);
  EXPECT_GE(gm->playerCar->transform().position().z, 80);
  EXPECT_GT(gm->playerCar->transform().position().y, -0.5f) << "rode on the water, not through the pond";
}

}  // namespace
