// The level list of the garage, as <content>/garage/levels.json describes it: one
// entry per race world in level order, each a list item named "Level1" ... "Level5"
// with a child "LevelIcon" showing the world's picture (LevelPictures.h) and its title
// below it; the entries' rectangles, their spacing, the titles and the picture framing
// are content. Every entry can be chosen: levels are never locked here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/LevelPictures.h"
#include "scenes/RaceHudLayout.h"

struct LevelListContent {
  RaceHudLayout layout;             // text size and element rectangles
  float itemSpacing = 0;            // GUI units between entries
  std::vector<std::string> titles;  // one per level
  LevelPictureFraming picture;

  static ContentLoad<LevelListContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
