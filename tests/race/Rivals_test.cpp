// The rival ladder in real race scenes: a Battle race races the level's rival at its
// tier from the shipped recording, beating it makes the next Battle race use the next
// rival, and past the ladder the opponent is the player's own best run, or none when
// that run is not on disk.
#include "race/EnemyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "ghost/Ghost.h"
#include "ghost/GhostFile.h"
#include "platform/gui.h"
#include "platform/report.h"
#include "platform/time.h"
#include "progress/PlayerData.h"
#include "race/RaceEnd.h"
#include "race/rival_race_test.h"
#include "vehicle/VehicleReference.h"

using namespace platform;
using LoseState = GameManager::LoseState;
using RaceMode = GarageManager::RaceMode;

namespace {

class RivalsTest : public race_test::RivalRaceTest {
 protected:

  Ghost& ghost() { return *Ghost::instance(); }

  // Drives with the throttle held for `seconds` after the countdown (or until
  // `stop` holds), then crashes and runs the race end through.
  void DriveAndEnd(double seconds, const std::function<bool()>& stop = [] { return false; }) {
    Advance(GameManager::kCountdownSeconds + 0.05);
    EXPECT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    for (double t = 0; t < seconds && !stop(); t += 1.0 / 60) Advance(1.0 / 60);
    gm->Lose(LoseState::Crash);
    gm->FinishGUI();
    Advance(RaceEnd::kFinishDelaySeconds + 0.1);
  }

  // A Single record run: the level's ghost file and key, and its recording.
  GhostingData RecordRun() {
    RaceOnLevel0(RaceMode::Single);
    DriveAndEnd(8);
    std::string error;
    auto saved = ghost_file::Load(ghost_file::PlayerPath(0), &error);
    EXPECT_TRUE(saved) << error;
    return saved ? *saved : GhostingData{};
  }

  // Ships `run` at `pace` times its speed, driven by `vehicle`, as rival `tier` of World1.
  static void ShipRival(int tier, GhostingData run, float pace, const std::string& vehicle) {
    run.vehicleName = vehicle;
    for (float& z : run.bodyPosX) z *= pace;
    std::filesystem::create_directories(EnemyManager::RecordingPath(0, tier).parent_path());
    std::string error;
    ASSERT_TRUE(ghost_file::Save(EnemyManager::RecordingPath(0, tier).string(), run, &error)) << error;
  }

  static std::string VehicleName(int slot) { return VehicleReference::Instance()->vehicleSpecs[static_cast<std::size_t>(slot)].vehicleName; }

};

TEST_F(RivalsTest, BattleRacesTheRivalAtTheLevelsTierAndBeatingItMovesTheLadderOn) {
  const GhostingData run = RecordRun();
  ASSERT_GT(run.size(), 20u);
  // Slower rivals, so that the same driving beats them.
  ShipRival(3, run, 0.5f, VehicleName(0));
  ShipRival(4, run, 0.6f, VehicleName(1));
  PlayerData::SetHighscoreDistance(0, 0);
  PlayerData::SetCurrentEnemy(0, 3);

  RaceOnLevel0(RaceMode::Battle);
  ASSERT_TRUE(gm->againstGhost);
  EXPECT_TRUE(gm->isEnemyGhost);
  EXPECT_EQ(gm->ghostEnemy, 3);
  EXPECT_EQ(gm->selectEnemy, VehicleName(0));
  EXPECT_EQ(ghost().loadedGhostingData.size(), run.size());
  EXPECT_FALSE(Database::againstGhost);
  EXPECT_FLOAT_EQ(ghost().GhostDistance(), run.bodyPosX.back() * 0.5f);
  Advance(1);
  EXPECT_FLOAT_EQ(ghost().transform().position().x, Ghost::kLaneX);
  // Ended as soon as the rival's run is over, ahead of it.
  DriveAndEnd(15, [this] { return ghost().isDead; });
  EXPECT_TRUE(ghost().isDead);
  EXPECT_TRUE(gm->saveGhostPointer);
  EXPECT_EQ(PlayerData::currentEnemy[0], 4);
  EXPECT_EQ(PlayerPrefs::GetInt("GhostEnemy0", -1), 4);
  auto& reports = Engine::Current().Get<Reports>();
  EXPECT_EQ(reports.Read("opponent"), VehicleName(0));
  EXPECT_EQ(reports.Read("opponentBeaten"), true);
  EXPECT_EQ(reports.Read("currentEnemy"), 4);

  RaceOnLevel0(RaceMode::Battle);
  ASSERT_TRUE(gm->againstGhost);
  EXPECT_EQ(gm->ghostEnemy, 4);
  EXPECT_EQ(gm->selectEnemy, VehicleName(1));
  EXPECT_EQ(ghost().loadedGhostingData.size(), run.size());
}

// The knobs of the opponent bar rock in opposite directions once a second from half a
// second after the set-up, and the opponent's shows its crashed look when its run ends.
TEST_F(RivalsTest, TheOpponentBarKnobsRockAndTheOpponentsCrashesWithItsRun) {
  const GhostingData run = RecordRun();
  ShipRival(0, run, 0.5f, VehicleName(0));
  RaceOnLevel0(RaceMode::Battle);
  ASSERT_TRUE(gm->againstGhost);
  Advance(GameManager::kKnobStartDelay + 0.05);
  ASSERT_TRUE(gm->knobPlayer && gm->knobEnemy);
  const auto angle = [](const GameManager::ObjectRef& knob) {
    const float z = knob->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  EXPECT_NEAR(angle(gm->knobPlayer), 10, 0.01f);
  EXPECT_NEAR(angle(gm->knobEnemy), -10, 0.01f);
  Advance(1);
  EXPECT_NEAR(angle(gm->knobPlayer), -10, 0.01f);
  EXPECT_NEAR(angle(gm->knobEnemy), 10, 0.01f);
  EXPECT_FLOAT_EQ(gm->knobPlayer->transform().localPosition().z, -2);
  EXPECT_FLOAT_EQ(gm->knobEnemy->transform().localPosition().z, -1);
  auto* enemyKnob = gm->knobEnemy->GetComponent<UISliderKnob>();
  ASSERT_NE(enemyKnob, nullptr);
  EXPECT_FALSE(enemyKnob->hitBoxEnabled);
  EXPECT_EQ(enemyKnob->controlState(), UIButton::CONTROL_STATE::NORMAL);
  Advance(run.time.back());
  ASSERT_TRUE(ghost().isDead);
  EXPECT_EQ(enemyKnob->controlState(), UIButton::CONTROL_STATE::ACTIVE);
}

// A rival that crashes while the player still drives is the rival's wreck alone: the
// player's rider and vehicle keep out of each other's way and drive on.
TEST_F(RivalsTest, ARivalsCrashLeavesThePlayerDrivingOn) {
  GhostingData run = RecordRun();
  ASSERT_GT(run.size(), 20u);
  for (const auto& list : GhostingData::kLists) (run.*list.values).resize(12);  // a short run
  ShipRival(0, run, 1, VehicleName(0));
  RaceOnLevel0(RaceMode::Battle);
  ASSERT_TRUE(gm->againstGhost);
  Advance(GameManager::kCountdownSeconds + 0.05);
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  while (!ghost().isDead && Time::time() < 30) Advance(1.0 / 60);
  ASSERT_TRUE(ghost().isDead);
  const auto chassisZ = [this] { return gm->mc->body->transform().position().z; };
  const float atCrash = chassisZ();
  float lowest = atCrash;
  for (int frame = 0; frame < 120; ++frame) {
    Advance(1.0 / 60);
    lowest = std::min(lowest, chassisZ());
  }
  EXPECT_FALSE(gm->isDead);
  EXPECT_GT(lowest, atCrash - 0.5f) << "the player's vehicle was thrown back";
  EXPECT_GT(chassisZ(), atCrash + 1) << "the player drives on";
}

TEST_F(RivalsTest, ARivalNotBeatenKeepsTheLadderWhereItIs) {
  const GhostingData run = RecordRun();
  ShipRival(3, run, 1, VehicleName(0));
  PlayerData::SetCurrentEnemy(0, 3);
  RaceOnLevel0(RaceMode::Battle);
  ASSERT_TRUE(gm->againstGhost);
  DriveAndEnd(1);  // far short of the rival, which is still driving
  EXPECT_FALSE(gm->saveGhostPointer);
  EXPECT_EQ(PlayerData::currentEnemy[0], 3);
}

TEST_F(RivalsTest, PastTheLadderTheOpponentIsThePlayersOwnGhostOrNone) {
  const GhostingData run = RecordRun();
  PlayerData::SetCurrentEnemy(0, 8);
  RaceOnLevel0(RaceMode::Battle);
  ASSERT_TRUE(gm->againstGhost);
  EXPECT_FALSE(gm->isEnemyGhost);
  EXPECT_EQ(gm->selectEnemy, run.vehicleName);
  EXPECT_EQ(ghost().loadedGhostingData.size(), run.size());

  std::filesystem::remove(ghost_file::PlayerPath(0));
  RaceOnLevel0(RaceMode::Battle);
  EXPECT_FALSE(gm->againstGhost);
  EXPECT_FALSE(Database::isBattle);
  EXPECT_TRUE(ghost().loadedGhostingData.empty());
  Advance(GameManager::kCountdownSeconds + 0.05);
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  Advance(2);
  EXPECT_GT(gm->distancePlayer, 3);  // the race runs, without an opponent
}

TEST_F(RivalsTest, ABattleRaceWhoseRivalIsNotShippedRacesWithoutAnOpponentAndSaysSo) {
  PlayerData::SetCurrentEnemy(0, 2);
  log.Clear();
  RaceOnLevel0(RaceMode::Battle);
  EXPECT_FALSE(gm->againstGhost);
  EXPECT_TRUE(log.Contains("no rival 2"));
  EXPECT_LT(ghost().transform().position().y, -50);  // hidden, as in a Single race
}

// Every world ships a whole ladder of recordings the ghost file reader takes, each
// rival going further than the one before and naming its vehicle.
TEST(ShippedRivalsTest, EveryWorldHasEightRivalsEachGoingFurtherThanTheLast) {
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    float previous = 0;
    for (int tier = 0; tier < EnemyManager::kTiers; ++tier) {
      std::string error;
      const auto rival = ghost_file::Load(EnemyManager::RecordingPath(level, tier).string(), &error);
      ASSERT_TRUE(rival) << "World" << level + 1 << " tier " << tier << ": " << error;
      EXPECT_GT(rival->bodyPosX.back(), previous) << "World" << level + 1 << " tier " << tier;
      EXPECT_FALSE(rival->vehicleName.empty()) << "World" << level + 1 << " tier " << tier;
      previous = rival->bodyPosX.back();
    }
  }
}

}  // namespace
