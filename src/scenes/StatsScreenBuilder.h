// The stats screen's content, <content>/garage/stats_screen.json: the "Stats" button
// beside the top buttons, the panel with its title, summary and hint (rectangles and
// colours), and the backdrop a tap closes it on. Built by BuildStatsScreen (GarageScene.h).
#pragma once

#include <filesystem>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct StatsScreenContent {
  RaceHudLayout layout;  // text size and element rectangles
  platform::Color button, panel, title, text, hint, backdrop;
  platform::Color shade;  // over the garage screen around the panel, with its alpha
  // The backdrop: a solid this many metres wide and high, this far in front of the
  // showroom camera, big enough to fill the view at any screen shape.
  float backdropWidth = 8, backdropHeight = 5, backdropDistance = 3;

  static ContentLoad<StatsScreenContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
