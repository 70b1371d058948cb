/*
 * Loads a level's rival recordings into a ladder indexed by tier and puts the chosen opponent in
 * the scene. Each file is size-checked, parsed once for validation and its vehicle name, then kept
 * as raw bytes. The placing methods resolve a vehicle name to specs through the vehicle registry,
 * and all end in LoadVehicle, which returns a ghost component that the callers may give recording
 * bytes. The ladder has to be loaded before a rival's recording can be handed out.
 */
#include "race/EnemyManager.h"

#include <fstream>
#include <iterator>

#include "ghost/Ghost.h"
#include "ghost/GhostFile.h"
#include "platform/animation.h"
#include "platform/content_folder.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/report.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "scenes/VehicleContent.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

std::filesystem::path EnemyManager::rivalsFolder;

namespace {

Vec3 SpawnPoint() {
  GameObject* spawn = GameObject::Find("vehicle_spawn");
  return spawn ? spawn->transform().position() : Vec3::zero();
}

// The file's bytes, or none when it is missing, unreadable or too large to be a recording.
std::vector<std::uint8_t> ReadBounded(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The size is checked before reading, so an oversized file is never pulled into memory. An empty
  // result therefore covers failure and a zero-length file alike.
  if (error || size > ghost_file::kMaxFileBytes) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void EnemyManager::Awake() { RegisterReports(); }

void EnemyManager::RegisterReports() {
  auto& reports = Engine::Current().Get<Reports>();
  // The report callbacks capture nothing and look the race up when asked, so they follow its
  // current state and cope with there being none.
  reports.Register("opponent", this, []() -> nlohmann::json {
    const GameManager* race = GameManager::instance();
    if (!race || !race->againstGhost) return nullptr;
    return race->selectEnemy;
  });
  reports.Register("opponentBeaten", this, [] {
    const GameManager* race = GameManager::instance();
    return race && (race->saveGhostPointer || race->multiplayerWin);
  });
  reports.Register("currentEnemy", this, []() -> nlohmann::json {
    const GameManager* race = GameManager::instance();
    if (!race || race->levelIdx < 0 || race->levelIdx >= PlayerData::LEVELS) return nullptr;
    return PlayerData::currentEnemy[static_cast<std::size_t>(race->levelIdx)];
  });
}

std::filesystem::path EnemyManager::RecordingPath(int level, int tier) {
  const std::filesystem::path folder = rivalsFolder.empty() ? platform::ContentFolder() / "rivals" : rivalsFolder;
  // Folders count levels from 1 while tiers count from 0: level 0, tier 3 gives World1/3.nrbf.
  return folder / ("World" + std::to_string(level + 1)) / (std::to_string(tier) + ".nrbf");
}

EnemyManager& EnemyManager::ForLevel(int level) {
  // An existing manager is returned as it is; `level` is ignored and its ladder is not reloaded.
  if (EnemyManager* current = instance()) return *current;
  auto* manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  manager->LoadLadder(level);
  return *manager;
}

void EnemyManager::LoadLadder(int level) {
  // Every tier starts blank, so a skipped file leaves an entry without a recording and the tier
  // indexes stay aligned.
  enemies.assign(kTiers, Enemy{});
  for (int tier = 0; tier < kTiers; ++tier) {
    const auto path = RecordingPath(level, tier);
    std::vector<std::uint8_t> bytes = ReadBounded(path);
    if (bytes.empty()) continue;  // not shipped yet: the race that needs it says so
    std::string error;
    const auto recording = ghost_file::Parse(bytes, &error);
    if (!recording || recording->empty()) {
      Debug::Log("EnemyManager: rival " + std::to_string(tier) + " of level " + std::to_string(level) + " (" +
                 path.string() + ") is no recording (" + error + "); that rival is no opponent");
      continue;
    }
    enemies[static_cast<std::size_t>(tier)] = Enemy{recording->vehicleName, std::move(bytes)};
  }
}

Ghost& EnemyManager::LoadEnemy(const std::string& name, int tier) {
  const VehicleReference* registry = VehicleReference::Instance();
  Ghost& ghost = LoadVehicle(registry ? registry->GetSpecsOf(name) : nullptr);
  // Ghost mode also counts as a battle, so it has to be excluded separately. The vehicle comes
  // from `name`, not from the tier's recording.
  if (tier >= 0 && tier < static_cast<int>(enemies.size()) && Database::isBattle && !Database::againstGhost) {
    ghost.ghostData = enemies[static_cast<std::size_t>(tier)].ghostData;
  }
  return ghost;
}

Ghost& EnemyManager::LoadRandomBot() {
  const auto tier = static_cast<std::size_t>(Random::Range(0, kBotTiers));
  // Static because `rival` may refer to it; it stands in when the ladder is shorter than the drawn
  // tier, and gives an empty recording.
  static const Enemy kNoRival;
  const Enemy& rival = tier < enemies.size() ? enemies[tier] : kNoRival;
  const VehicleReference* registry = VehicleReference::Instance();
  Ghost& ghost = LoadVehicle(registry ? registry->GetSpecsOf(rival.vehicleName) : nullptr);
  ghost.ghostData = rival.ghostData;
  return ghost;
}

Ghost& EnemyManager::LoadVehicle(const VehicleSpecs* specs) {
  const VehicleReference* registry = VehicleReference::Instance();
  const int slot = specs && registry ? registry->GetIndexOf(specs->vehicleName) : -1;
  // A missing registry or null specs leaves the slot at -1, so the first test also guards the
  // registry access after it.
  if (slot < 0 || slot >= static_cast<int>(registry->enemyVehicles.size())) {
    GameObject* empty = GameObject::Create("Ghost");
    enemy = empty;
    return *empty->AddComponent<Ghost>();
  }
  Vec3 at = SpawnPoint();
  // Only the sideways position changes; height and distance along the track stay those of the
  // spawn point.
  at.x = Ghost::kLaneX;
  // The opponent templates already face along the track, as the player's do.
  GameObject* opponent = Instantiate(*registry->enemyVehicles[static_cast<std::size_t>(slot)], at, Quat::identity());
  enemy = opponent;
  if (Transform* rider = opponent->transform().FindDeep("driver")) {
    if (auto* animation = rider->gameObject().GetComponent<Animation>()) {
      animation->Play(specs->driverAnimation == DriverAnimationType::Motorcycle ? "motorcycle_idle" : "car_idle");
    }
  }
  auto* ghost = opponent->AddComponent<Ghost>();
  ghost->vehicleSpecs = *specs;
  return *ghost;
}
