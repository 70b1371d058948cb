// The little pictures of the race HUD: pedals and lean arrows on the drive buttons, two
// bars on the pause button, a coin, a gem, a fuel can and a flag beside their read-outs.
// content/hud/race_icons.json holds each icon as shapes in a unit square and where it
// goes: on or beside a HUD object found by name, `size` GUI units big. Every object of
// that name gets it (the throttle and brake buttons exist twice, one set per control
// layout).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_folder.h"
#include "platform/render.h"
#include "scenes/VehicleContent.h"

struct HudIconPlacement {
  std::string object;  // the HUD object's name
  std::string icon;
  float x = 0, y = 0;  // GUI units from the object's centre
  float size = 100;    // GUI units
};

struct HudIcons {
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxIcons = 40, kMaxShapes = 24, kMaxPoints = 16, kMaxPlacements = 60;

  std::vector<std::pair<std::string, std::vector<platform::SpriteIcon::Shape>>> icons;  // by name
  std::vector<HudIconPlacement> placements;

  static ContentLoad<HudIcons> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir = platform::ContentFolder());
  const std::vector<platform::SpriteIcon::Shape>* Find(std::string_view icon) const;
  // Hangs each placed icon on a child "Icon" of every object of the scene so named;
  // returns how many were hung.
  int Attach() const;
};

// Loads the race's icons and hangs them on the HUD, logging a file that cannot be read.
void DecorateRaceHud(const std::filesystem::path& contentDir = platform::ContentFolder());
