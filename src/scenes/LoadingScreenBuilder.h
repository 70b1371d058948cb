// The garage's loading screen, as <content>/garage/loading_screen.json describes it: a
// shade over the whole screen at any aspect with the picture and the title of the
// level being loaded and a "Loading..." line. It is a modal layer, so nothing behind
// it can be tapped during the short wait before the race scene replaces the garage.
#pragma once

#include <filesystem>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct LoadingScreenContent {
  RaceHudLayout layout;  // text size and element rectangles
  platform::Color shade;

  static ContentLoad<LoadingScreenContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
