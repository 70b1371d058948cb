// Puts a headless driver into the running game: reads its tuning from
// <content>/bots/drivebot.json (strict, bounded) and adds the bot on an object kept
// across scene loads, so a retried race keeps its driver.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "controls/DriveBot.h"
#include "platform/content_folder.h"
#include "scenes/VehicleContent.h"

struct DriveBotSetup {
  static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024;

  static ContentLoad<DriveBotTuning> LoadTuning(const std::filesystem::path& file);
  // "throttle" or "smart"; nothing for any other name.
  static std::optional<DriveBot::Mode> ModeNamed(std::string_view name);
  // The bot, or null (and a log line) when its tuning cannot be read.
  static DriveBot* Add(DriveBot::Mode mode,
                       const std::filesystem::path& contentDir = platform::ContentFolder());
};
