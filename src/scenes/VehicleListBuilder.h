// The garage's vehicle list and statistics view, as <content>/garage/vehicle_list.json
// lays them out: one entry per vehicle slot (its picture drawn from its model, its name,
// and a lock overlay with the price in coins or diamonds), and the statistics panel with
// the type and four rated rows. Entry i of ListCar is named "Car" + i, so scripts and
// tests press it by name; its lock overlay is its child "Lock".
#pragma once

#include <filesystem>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"
#include "scenes/VehicleIcons.h"

struct VehicleListLayout {
  RaceHudLayout screen;     // text size and the rectangles of an entry and of the stats panel
  float spacing = 12;       // GUI units between entries
  float statRowSpacing = 38, statRowsTop = 34;  // GUI units: the rated rows, from the panel's middle
  VehicleIconShot icons;
  struct Looks {
    platform::Color entry, veil, panel, track, low, med, high;
  } looks;

  static ContentLoad<VehicleListLayout> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
