// The upgrade shop's panel, built from <content>/garage/upgrade_panel.json into the
// garage's UpgradeUI: one row per upgrade in upgrade order (its name, a level bar cut
// into one step per level, the price of the next step, the buy button, the badge shown
// at the top level and the mask over a row the vehicle lacks), and the sparkle that
// bursts from the vehicle when a step is bought. BuildUpgradePanel (GarageScene.h) is
// this file's entry point.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "garage/GarageManager.h"
#include "scenes/ContentLoad.h"
#include "scenes/RaceHudLayout.h"

struct UpgradePanelContent {
  RaceHudLayout layout;  // text size and the rectangles of the panel and of one row
  std::array<std::string, GarageManager::kUpgradeCount> names;  // row captions
  float rowPitch = 58;  // GUI units from one row down to the next
  float tickWidth = 3;  // GUI units: the marks between a bar's steps
  platform::Color panel, barFill, tick, price, maxBadge, mask, text;
  // The purchase sparkle.
  struct Sparkle {
    float size = 0.25f, speed = 3, lifetime = 0.8f, cone = 60, gravity = -0.2f, rate = 80, duration = 0.3f;
  } sparkle;
  platform::Color sparkleColour;

  static ContentLoad<UpgradePanelContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
