/*
 * Decides whom the player races and puts the result on the GameManager. SetUp works out the
 * player's own ghost slot and the rival tier, lets ChooseOpponent name the opponent, and then
 * loads it through the level's EnemyManager. The ghost starts recording and playing before its run
 * is loaded; a successful load leads to TakeOpponent, anything else to Hide. The outcome is spread
 * over the race's fields and the static flags of Database, which RaceWithoutOpponent clears
 * together.
 */
#include "ghost/GhostOpponent.h"

#include <string>

#include "ghost/Ghost.h"
#include "ghost/GhostFile.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/EnemyManager.h"
#include "race/GameManager.h"
#include "race/LevelCompleteView.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

bool ValidLevel(int level) { return level >= 0 && level < PlayerData::LEVELS; }

// -1 stands for both an invalid level and a key that was never stored, so a slot of 0 or more also
// proves the level valid.
int GhostVehicleSlot(int level) {
  return ValidLevel(level) ? PlayerPrefs::GetInt("VehicleGhost" + std::to_string(level), -1) : -1;
}

}  // namespace

// The key is tested first, so a ghost file without its key does not count, and an invalid level
// never reaches the file system.
bool GhostOpponent::OwnGhostPresent(int level) {
  if (GhostVehicleSlot(level) < 0) return false;
  return FileExists(ghost_file::PlayerPath(level)) ||
         FileExists(ghost_file::PathIn(ghost_file::kPresenceFallbackFolder, level));
}

void GhostOpponent::SetUp(GameManager& race) {
  using RaceMode = GarageManager::RaceMode;
  const int level = race.levelIdx;
  int slot = GhostVehicleSlot(level);
  race.ghostEnemy = ValidLevel(level) ? PlayerData::currentEnemy[static_cast<std::size_t>(level)] : 0;
  // This must be worked out before the slot is cleared below. A player past the ladder whose ghost
  // file is gone then still counts as done and races without an opponent, rather than being sent
  // to a tier that does not exist.
  const bool ladderDone = slot >= 0 && race.ghostEnemy >= EnemyManager::kTiers;
  if (ladderDone) race.isEnemyGhost = false;
  race.ghostAvailable = true;
  race.againstGhost = Database::isBattle;
  if (!OwnGhostPresent(level)) slot = -1;
  EnemyManager& rivals = EnemyManager::ForLevel(level);
  if (race.againstGhost) ChooseOpponent(race, rivals, slot, ladderDone);
  const VehicleReference* registry = VehicleReference::Instance();
  // Runs in every mode, because the ghost also records the player. It has to follow
  // ChooseOpponent, which may have changed selectEnemy.
  Ghost& ghost = rivals.LoadEnemy(race.selectEnemy, race.ghostEnemy);
  const VehicleSpecs* specs = registry ? registry->GetSpecsOf(race.selectEnemy) : nullptr;
  if (race.mc) ghost.SetVehicle(*race.mc);
  ghost.StartRecord();
  ghost.StartPlay();
  // The argument is true for the player's own run and false for a rival's. LoadGhost stands last
  // so that it is not tried in Single races or once the opponent has been ruled out.
  if (race.racemode != RaceMode::Single && race.ghostAvailable && ghost.LoadGhost(!race.isEnemyGhost)) {
    TakeOpponent(race, ghost, specs);
    return;
  }
  // ChooseOpponent clears this flag when it finds nobody to race, so that case is not logged a
  // second time here.
  if (race.againstGhost) {
    Debug::Log("GhostOpponent: the opponent of level " + std::to_string(level) + " could not be loaded; racing without it");
    RaceWithoutOpponent(race);
    if (race.levelCompletedView) race.levelCompletedView->isMultiPlayer = false;
  }
  Hide(race, ghost);
}

// No tier or slot is involved: the rival loader picks the bot, and its name is taken from the
// ghost once the recording has loaded. On failure only the race's own flag is cleared; Database is
// left as it was.
void GhostOpponent::SetUpBot(GameManager& race) {
  EnemyManager& rivals = EnemyManager::ForLevel(race.levelIdx);
  race.againstGhost = true;
  Ghost& ghost = rivals.LoadRandomBot();
  if (race.mc) ghost.SetVehicle(*race.mc);
  ghost.StartRecord();
  ghost.StartPlay();
  const VehicleReference* registry = VehicleReference::Instance();
  if (ghost.LoadGhost(false)) {
    race.selectEnemy = ghost.GetGhostName();
    TakeOpponent(race, ghost, registry ? registry->GetSpecsOf(race.selectEnemy) : nullptr);
    return;
  }
  Debug::Log("GhostOpponent: level " + std::to_string(race.levelIdx) + " has no rival recording for a bot; racing alone");
  race.againstGhost = false;
  Hide(race, ghost);
}

// Ghost races (and Battle races past the ladder) race the player's best run, other
// Battle races the rival at the level's tier; an opponent that does not exist means a
// race without one.
void GhostOpponent::ChooseOpponent(GameManager& race, const EnemyManager& rivals, int slot, bool ladderDone) {
  using RaceMode = GarageManager::RaceMode;
  const VehicleReference* registry = VehicleReference::Instance();
  const bool ownGhost = race.racemode == RaceMode::Ghost || ladderDone;
  const bool tierOnLadder = race.ghostEnemy >= 0 && race.ghostEnemy < static_cast<int>(rivals.enemies.size());
  if (ownGhost) {
    // The slot is -1 when SetUp found no ghost file, and may also lie past the end of the
    // registry's list; both end in a race without an opponent.
    if (!registry || slot < 0 || slot >= static_cast<int>(registry->vehicleSpecs.size())) return RaceWithoutOpponent(race);
    race.selectEnemy = registry->vehicleSpecs[static_cast<std::size_t>(slot)].vehicleName;
    race.isEnemyGhost = false;
  } else {
    // The range test comes first because it guards the index into `enemies`.
    if (!tierOnLadder || !rivals.enemies[static_cast<std::size_t>(race.ghostEnemy)].HasRecording()) {
      Debug::Log("GhostOpponent: level " + std::to_string(race.levelIdx) + " has no rival " +
                 std::to_string(race.ghostEnemy) + " to race; racing without an opponent");
      return RaceWithoutOpponent(race);
    }
    // These are separate from race.againstGhost, which stays true here.
    Database::againstGhost = false;
    Database::isBattle = true;
    race.selectEnemy = rivals.enemies[static_cast<std::size_t>(race.ghostEnemy)].vehicleName;
  }
  if (race.levelCompletedView) race.levelCompletedView->isMultiPlayer = true;
}

void GhostOpponent::RaceWithoutOpponent(GameManager& race) {
  Database::againstGhost = false;
  race.againstGhost = false;
  Database::isBattle = false;
  // This is what keeps SetUp from calling LoadGhost afterwards.
  race.ghostAvailable = false;
}

// Call only after LoadGhost has succeeded. The hips, the rider and the specs may each be missing,
// which leaves a null pointer on the race for its users to test.
void GhostOpponent::TakeOpponent(GameManager& race, Ghost& ghost, const VehicleSpecs* specs) {
  Transform* hips = ghost.transform().FindDeep("Driver_Bip001");
  race.ghostTransform = hips ? &hips->gameObject() : nullptr;
  Animation* rider = ghost.GetGhostDriver();
  race.ghostDriver = rider ? &rider->gameObject() : nullptr;
  race.ghostSpecs = specs;
  race.ghostDistance = ghost.GhostDistance();
  race.Invoke(GameManager::kAnimateKnob, GameManager::kKnobStartDelay);
}

// The ghost itself is not deactivated, because it still has to record the player; it is shrunk to
// nothing and moved away instead.
void GhostOpponent::Hide(GameManager& race, Ghost& ghost) {
  ghost.transform().SetLocalScale(Vec3::zero());
  ghost.transform().SetPosition({0, kHiddenY, kHiddenZ});
  if (Transform* smoke = ghost.transform().FindDeep("exhaust_smoke")) smoke->gameObject().SetActive(false);
  if (race.distanceBarPlayer) race.distanceBarPlayer->gameObject().SetActive(false);
  if (race.distanceBarEnemy) race.distanceBarEnemy->gameObject().SetActive(false);
}
