#include "ghost/GhostOpponent.h"

#include <string>

#include "ghost/Ghost.h"
#include "ghost/GhostFile.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "race/LevelCompleteView.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

bool ValidLevel(int level) { return level >= 0 && level < PlayerData::LEVELS; }

int GhostVehicleSlot(int level) {
  return ValidLevel(level) ? PlayerPrefs::GetInt("VehicleGhost" + std::to_string(level), -1) : -1;
}

Vec3 SpawnPoint() {
  GameObject* spawn = GameObject::Find("vehicle_spawn");
  return spawn ? spawn->transform().position() : Vec3::zero();
}

}  // namespace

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
  const bool ladderDone = slot >= 0 && race.ghostEnemy >= 8;
  if (ladderDone) race.isEnemyGhost = false;
  race.ghostAvailable = true;
  race.againstGhost = Database::isBattle;
  if (!OwnGhostPresent(level)) slot = -1;
  const VehicleReference* registry = VehicleReference::Instance();
  const bool ownGhost = race.racemode == RaceMode::Ghost || (race.racemode == RaceMode::Battle && ladderDone);
  const bool knownSlot = registry && slot >= 0 && slot < static_cast<int>(registry->vehicleSpecs.size());
  // The rival ladder's recordings are not part of the game yet: a Battle race before
  // the ladder is done races without an opponent, like a Ghost race without a ghost.
  if (race.againstGhost && !(ownGhost && knownSlot)) RaceWithoutOpponent(race);
  const VehicleSpecs* specs = nullptr;
  if (race.againstGhost) {
    specs = &registry->vehicleSpecs[static_cast<std::size_t>(slot)];
    race.selectEnemy = specs->vehicleName;
    race.isEnemyGhost = false;
    if (race.levelCompletedView) race.levelCompletedView->isMultiPlayer = true;
  } else if (registry && !race.selectEnemy.empty()) {
    specs = registry->GetSpecsOf(race.selectEnemy);
  }
  Ghost& ghost = Place(specs, specs && registry ? registry->GetIndexOf(specs->vehicleName) : -1);
  if (race.mc) ghost.SetVehicle(*race.mc);
  ghost.StartRecord();
  ghost.StartPlay();
  if (race.racemode != RaceMode::Single && race.ghostAvailable && ghost.LoadGhost(true)) {
    TakeOpponent(race, ghost, specs);
    return;
  }
  if (race.againstGhost) {
    Debug::Log("GhostOpponent: the ghost of level " + std::to_string(level) + " could not be loaded; racing without it");
    RaceWithoutOpponent(race);
    if (race.levelCompletedView) race.levelCompletedView->isMultiPlayer = false;
  }
  Hide(race, ghost);
}

void GhostOpponent::RaceWithoutOpponent(GameManager& race) {
  Database::againstGhost = false;
  race.againstGhost = false;
  Database::isBattle = false;
  race.ghostAvailable = false;
}

Ghost& GhostOpponent::Place(const VehicleSpecs* specs, int slot) {
  const VehicleReference* registry = VehicleReference::Instance();
  if (!specs || !registry || slot < 0 || slot >= static_cast<int>(registry->enemyVehicles.size())) {
    return *GameObject::Create("Ghost")->AddComponent<Ghost>();
  }
  Vec3 at = SpawnPoint();
  at.x = Ghost::kLaneX;
  // The opponent templates already face along the track, as the player's do.
  GameObject* opponent = Instantiate(*registry->enemyVehicles[static_cast<std::size_t>(slot)], at, Quat::identity());
  if (Transform* rider = opponent->transform().FindDeep("driver")) {
    if (auto* animation = rider->gameObject().GetComponent<Animation>()) {
      animation->Play(specs->driverAnimation == DriverAnimationType::Motorcycle ? "motorcycle_idle" : "car_idle");
    }
  }
  auto* ghost = opponent->AddComponent<Ghost>();
  ghost->vehicleSpecs = *specs;
  return *ghost;
}

void GhostOpponent::TakeOpponent(GameManager& race, Ghost& ghost, const VehicleSpecs* specs) {
  Transform* hips = ghost.transform().FindDeep("Driver_Bip001");
  race.ghostTransform = hips ? &hips->gameObject() : nullptr;
  Animation* rider = ghost.GetGhostDriver();
  race.ghostDriver = rider ? &rider->gameObject() : nullptr;
  race.ghostSpecs = specs;
  race.ghostDistance = ghost.GhostDistance();
}

void GhostOpponent::Hide(GameManager& race, Ghost& ghost) {
  ghost.transform().SetLocalScale(Vec3::zero());
  ghost.transform().SetPosition({0, kHiddenY, kHiddenZ});
  if (Transform* smoke = ghost.transform().FindDeep("exhaust_smoke")) smoke->gameObject().SetActive(false);
  if (race.distanceBarPlayer) race.distanceBarPlayer->gameObject().SetActive(false);
  if (race.distanceBarEnemy) race.distanceBarEnemy->gameObject().SetActive(false);
}
