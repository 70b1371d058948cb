/*
 * Turns the services file into two identifier tables and copies them into a manager component when
 * no live one exists. Load gathers problems in one ContentErrors object, so a fault in one row
 * discards the whole result and leaves just the message. EnsureGameServicesManager asks for a live
 * instance before anything else, so a call that finds one ignores its contentDir.
 */
#include "scenes/ServicesBuilder.h"

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scenes/ContentJson.h"
#include "services/UniversalGameServicesManager.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;
constexpr std::size_t kMaxDepth = 4;
constexpr std::size_t kMaxIdLength = 120;
constexpr const char* kObjectName = "UniversalGameServicesManager";

// One row's key and platform identifier.
std::array<std::string, 2> ReadRow(ContentObject row) {
  std::array<std::string, 2> ids{row.Identifier("key"), row.Text("id", 1, kMaxIdLength)};
  row.Finish();
  return ids;
}

}  // namespace

ContentLoad<ServicesContent> ServicesContent::Load(const fs::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<ServicesContent> load;
  const std::optional<nlohmann::json> json = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors);
  if (json) {
    ContentObject root(*json, "", errors);
    root.Require(root.Int("format", kFormatVersion, kFormatVersion) == kFormatVersion, "format", "unknown version");
    // The count is passed as both minimum and maximum, because rows are matched to their types by
    // position and a missing row would shift those after it.
    for (ContentObject row : root.List("achievements", kAchievementCount, kAchievementCount)) {
      const auto [key, id] = ReadRow(row);
      load.value.achievementIds.push_back({key, id, key});
    }
    for (ContentObject row : root.List("leaderboards", kLeaderboardCount, kLeaderboardCount)) {
      load.value.leaderboardsIds.push_back(ReadRow(row));
    }
    load.value.cloudMigrating = root.Has("cloud_migrating") && root.Bool("cloud_migrating");
    root.Finish();
  }
  // Rows read before the fault are dropped too, so callers get either complete tables or empty
  // ones.
  if (errors.failed()) load = {{}, errors.message()};
  return load;
}

fs::path ServicesContent::File(const fs::path& contentDir) { return contentDir / "services.json"; }

UniversalGameServicesManager& EnsureGameServicesManager(const fs::path& contentDir) {
  if (UniversalGameServicesManager* live = UniversalGameServicesManager::Instance()) return *live;
  GameObject* object = GameObject::Create(kObjectName);
  DontDestroyOnLoad(object);
  auto* manager = object->AddComponent<UniversalGameServicesManager>();
  // The manager is created before the file is read, so a failed read still leaves a manager to
  // return. A later call that finds it live does not try the file again.
  const ContentLoad<ServicesContent> content = ServicesContent::Load(ServicesContent::File(contentDir));
  if (content.ok()) {
    manager->achievementIds = content.value.achievementIds;
    manager->leaderboardsIds = content.value.leaderboardsIds;
    manager->cloudMigrating = content.value.cloudMigrating;
  } else {
    Debug::LogError("services: " + content.error);
  }
  return *manager;
}
