// The options screen and the credits, as <content>/garage/options.json describes them:
// the rectangles of the screen's left half (its right half, x >= 0, is the desktop
// options'), the colours, the sound switches' captions by state, the social page's
// address, the text the loading screen shows during a progress reset and the credits'
// lines. The builder is BuildOptionScreen (GarageScene.h).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct OptionsContent {
  RaceHudLayout layout;  // text size and element rectangles
  platform::Color panel, button, creditsText;
  std::vector<std::pair<std::string, std::string>> toggleCaptions;  // state name, caption
  std::string socialPage;  // a plain http or https address
  std::string resetting;   // the loading screen's text while a reset runs
  std::string credits;     // "role: name" lines

  static ContentLoad<OptionsContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
