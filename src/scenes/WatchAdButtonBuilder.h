// The garage's watch-an-ad button, as <content>/garage/watch_ad.json describes it: its
// rectangle beside the balances (in the balances' corner frame), its caption's height
// and its look. Built by BuildWatchAdButton (GarageScene.h).
#pragma once

#include <filesystem>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct WatchAdContent {
  RaceHudLayout layout;  // text size and element rectangles
  platform::Color button;

  static ContentLoad<WatchAdContent> Load(const std::filesystem::path& file);
  // <content>/garage/watch_ad.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
