// PlayerData: the backup record (building, applying) and the per-key cloud layout.
#include <memory>
#include <string>

#include "ghost/GhostFile.h"
#include "platform/alert_dialog.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "progress/AndroidDataFile.h"
#include "progress/BackupRestore.h"
#include "progress/PlayerData.h"

using platform::Debug;
using platform::PlayerPrefs;

namespace {

template <class T, std::size_t N>
std::vector<T> ListOf(const std::array<T, N>& live) {
  return std::vector<T>(live.begin(), live.end());
}

std::string LevelsText(const std::vector<int>& levels) {
  std::string text;
  for (const int level : levels) text += " " + std::to_string(level);
  return text;
}

// Locks every entry but the first (which the game always has), key and field, so that
// the record's unlocks replace the local ones instead of adding to them.
template <std::size_t N>
void LockAllButFirst(std::array<bool, N>& live, std::string_view prefix) {
  for (std::size_t i = 1; i < N; ++i) {
    live[i] = false;
    PlayerPrefs::SetInt(std::string(prefix) + std::to_string(i), 0);
  }
}

void CloudFloat(std::string_view key, float value) {
  if (PlayerData::services.setCloudFloat) PlayerData::services.setCloudFloat(key, value);
}

void CloudBytes(std::string_view key, const std::vector<std::uint8_t>& bytes) {
  if (PlayerData::services.setCloudBytes) PlayerData::services.setCloudBytes(key, bytes);
}

// The player's runs go with the record, so another device restoring it races them too.
// A run that cannot be read goes as an empty one with no vehicle, which a restore skips.
void CarryGhostRun(PlayerData::AndroidData& record, int level) {
  std::string error;
  std::optional<GhostingData> run = ghost_file::Load(ghost_file::PlayerPath(level), &error);
  if (!run) {
    Debug::Log("Backup record: the ghost run of level " + std::to_string(level) + " stays behind (" + error + ")");
    record.ghostData[level].emplace();
    return;
  }
  record.currentGhost[level] = PlayerData::currentGhost[level];
  record.ghostData[level] = std::move(run);
}

// The record in the bytes, or nothing (logged) when they do not hold a sound one.
std::shared_ptr<const PlayerData::AndroidData> ReadIncomingRecord(const std::vector<std::uint8_t>& bytes) {
  Debug::Log("Deserialize Data. Length : " + std::to_string(bytes.size()));
  std::string error;
  std::optional<PlayerData::AndroidData> record = android_data::Parse(bytes, &error);
  if (!record) {
    Debug::LogError("PlayerData: the backup record is refused, nothing changed: " + error);
    return nullptr;
  }
  return std::make_shared<const PlayerData::AndroidData>(std::move(*record));
}

void ShowReloadAlert() {
  platform::AlertDialog::Show("Saved Data Found!", "Loading latest save data...",
                              {{"OK", [] { platform::SceneManager::LoadScene("Garage"); }}});
}

// The end of a restore that reloads: the cloud gets the restored progress again when
// the services are migrating, and the garage says what happened and starts afresh.
void FinishReload() {
  if (PlayerData::services.uploadRestoredSave) PlayerData::services.uploadRestoredSave();
  if (platform::SceneManager::GetActiveSceneName() == "Garage") ShowReloadAlert();
}

}  // namespace

PlayerData::AndroidData PlayerData::BuildAndroidData() {
  AndroidData record;
  record.highscoreLevel = ListOf(highscoreLevel);
  record.unlockedVehicle = ListOf(unlockedVehicle);
  record.unlockedLevel = ListOf(unlockedLevel);
  record.currentEnemy = ListOf(currentEnemy);
  record.currentGhost.assign(LEVELS, -1);
  record.coins = coins;
  record.diamonds = diamonds;
  record.facebookLike = facebookLike;
  record.twitterFollow = twitterFollow;
  record.coinMultiplier = coinMultiplier;
  record.unlockedCharacter = ListOf(unlockedCharacter);
  for (const auto& levels : upgradeLevel) {
    record.upgradeLevel.push_back(levels ? std::optional<std::vector<int>>(ListOf(*levels)) : std::nullopt);
  }
  record.ghostData.resize(LEVELS);
  for (int level = 0; level < LEVELS; ++level) {
    if (currentGhost[level] >= 0) CarryGhostRun(record, level);
  }
  return record;
}

std::vector<std::uint8_t> PlayerData::GetAndroidData() { return android_data::Serialize(BuildAndroidData()); }

// The record was read whole and in range, so no bulk replace below can refuse it.
bool PlayerData::ApplyRecord(const AndroidData& record) {
  Debug::Log("Coins : " + std::to_string(record.coins));
  Debug::Log("Diamonds : " + std::to_string(record.diamonds));
  std::string error;
  if (!backup_restore::StageGhosts(record, &error)) {
    Debug::LogError("PlayerData: a ghost run of the backup record cannot be written, nothing changed: " + error);
    return false;
  }
  {
    PlayerPrefs::Batch oneStep;
    SetCoins(record.coins);
    SetDiamonds(record.diamonds);
    if (record.facebookLike) SetFacebookLike();
    if (record.twitterFollow) SetTwitterFollow();
    UpdateHighscoreLevel(record.highscoreLevel);
    LockAllButFirst(unlockedLevel, "LevelUnlocked");
    UpdateUnlockedLevel(record.unlockedLevel);
    LockAllButFirst(unlockedVehicle, "Unlocked");
    UpdateUnlockedVehicle(record.unlockedVehicle);
    UpdateCurrentEnemy(record.currentEnemy);
    UpdateCurrentGhost(record.currentGhost);
    LockAllButFirst(unlockedCharacter, "CharacterUnlocked");
    UpdateUnlockedCharacter(record.unlockedCharacter);
    for (int vehicle = 0; vehicle < static_cast<int>(record.upgradeLevel.size()); ++vehicle) {
      const auto& levels = record.upgradeLevel[vehicle];
      if (!levels) continue;
      Debug::Log("Load Stats " + std::to_string(vehicle) + LevelsText(*levels));
      UpdateUpgradeLevel(vehicle, std::span<const int>(*levels));
    }
    backup_restore::MarkStaged(record);
  }
  backup_restore::Finish();
  Debug::Log("++++|    Finished Parsing Data!   |+++++");
  return true;
}

// The routine is a captureless lambda's: clang 14 with fuzzing coverage cannot emit a
// coroutine that is a free or static function, while a member's is fine. It reads
// nothing of the closure, which is gone once the routine first waits.
platform::Routine PlayerData::ParseAndroidData(std::vector<std::uint8_t> incomingData, bool reloadScene) {
  return [](std::shared_ptr<const AndroidData> record, bool reload) -> platform::Routine {
    if (!record) co_return;
    co_await platform::WaitForSeconds{1};
    if (!ApplyRecord(*record) || !reload) co_return;
    Debug::Log("Reloading To Garage");
    co_await platform::WaitForSeconds{0.5f};
    FinishReload();
  }(ReadIncomingRecord(incomingData), reloadScene);
}

void PlayerData::UploadLocalData() {
  Debug::Log("Upload Local Data");
  CloudFloat("coins", static_cast<float>(coins));
  CloudFloat("diamonds", static_cast<float>(diamonds));
  CloudFloat("facebookLike", facebookLike ? 1.0f : 0.0f);
  CloudFloat("twitterFollow", twitterFollow ? 1.0f : 0.0f);
  CloudFloat("coinMultiplier", static_cast<float>(coinMultiplier));
  CloudBytes("highscoreLevel", IntArrayToByteArray(highscoreLevel));
  CloudBytes("unlockedVehicle", BoolArrayToByteArray(ListOf(unlockedVehicle)));
  CloudBytes("unlockedLevel", BoolArrayToByteArray(ListOf(unlockedLevel)));
  CloudBytes("currentEnemy", IntArrayToByteArray(currentEnemy));
  CloudBytes("currentGhost", IntArrayToByteArray(currentGhost));
  for (int vehicle = 0; vehicle < VEHICLES; ++vehicle) {
    if (!unlockedVehicle[vehicle] && !upgradeLevel[vehicle]) continue;
    const UpgradeLevels levels = upgradeLevel[vehicle].value_or(UpgradeLevels{});
    CloudBytes("upgradeLevel" + std::to_string(vehicle), IntArrayToByteArray(levels));
  }
}
