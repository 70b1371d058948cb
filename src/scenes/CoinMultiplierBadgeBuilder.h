// The coin-multiplier badge, as <content>/garage/coin_multiplier.json describes it: its
// rectangle under the balances (in the balances' corner frame), its caption's height and
// its two looks. Built by BuildCoinMultiplierBadge (GarageScene.h).
#pragma once

#include <filesystem>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct CoinMultiplierBadgeContent {
  RaceHudLayout layout;  // text size and element rectangles
  platform::Color active, offer;

  static ContentLoad<CoinMultiplierBadgeContent> Load(const std::filesystem::path& file);
  // <content>/garage/coin_multiplier.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
