// A data folder with progress and ghost runs of its own, and a way to restore a backup
// record into it as the cloud does: Base64 text, decoded, handed to the timed routine.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ghost/GhostFile.h"
#include "platform/base64.h"
#include "platform/component.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "progress/AndroidDataFile.h"
#include "progress/backup_records.h"

namespace backup_restore_test {

using Bytes = std::vector<std::uint8_t>;

struct RestoreRunner : platform::Behaviour {};

// Some progress that no test record holds: a few coins, two vehicles upgraded, runs on
// levels 0 and 3.
inline void SeedLocalProgress() {
  platform::PlayerPrefs::SetInt("Cash", 5000);
  platform::PlayerPrefs::SetInt("Diamonds", 12);
  platform::PlayerPrefs::SetInt("LikedFacebook", 1);
  platform::PlayerPrefs::SetInt("Distance1", 640);
  for (const int vehicle : {3, 5}) {
    platform::PlayerPrefs::SetInt("Unlocked" + std::to_string(vehicle), 1);
    platform::PlayerPrefs::SetInt("Engine" + std::to_string(vehicle), vehicle);
  }
  platform::PlayerPrefs::SetInt("LevelUnlocked2", 1);
  platform::PlayerPrefs::SetInt("CharacterUnlocked4", 1);
  for (const int level : {0, 3}) {
    platform::PlayerPrefs::SetInt("VehicleGhost" + std::to_string(level), 5);
    ghost_file::Save(ghost_file::PlayerPath(level), backup_records::Run(40, 100.0f + static_cast<float>(level)),
                     nullptr);
  }
  PlayerData::LoadLocalData();
}

inline std::string TextOf(const PlayerData::AndroidData& record) {
  return platform::EncodeBase64(android_data::Serialize(record));
}

// Every file of the data folder with its bytes, but the store's shared-memory index
// (rebuilt by every reader, not part of the progress) and the folder's lock.
inline std::map<std::string, Bytes> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.ends_with("-shm") || name == platform::DataFolderLock::kFileName) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = Bytes(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

}  // namespace backup_restore_test
