// The game-services manager, made once per process: a scene object kept across scene
// loads, whose key and identifier tables come from <content>/services.json (the rows
// in the order of AchievementType and LeaderboardType). Every scene a run can start in
// asks for it, so the manager exists however the game was launched.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_folder.h"
#include "scenes/ContentLoad.h"
#include "scenes/VehicleContent.h"

class UniversalGameServicesManager;

struct ServicesContent {
  std::vector<std::array<std::string, 3>> achievementIds;  // key, identifier, key
  std::vector<std::array<std::string, 2>> leaderboardsIds;  // key, identifier
  // A restored cloud save goes up again once applied ("cloud_migrating"; default off).
  bool cloudMigrating = false;

  static ContentLoad<ServicesContent> Load(const std::filesystem::path& file);
  // <content>/services.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};

// The live manager, created (and its tables filled) when there is none yet. A content
// file that cannot be read is logged and leaves the tables empty.
UniversalGameServicesManager& EnsureGameServicesManager(
    const std::filesystem::path& contentDir = platform::ContentFolder());
