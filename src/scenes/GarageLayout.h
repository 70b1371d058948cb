// The garage screen's layout and looks and its showroom, as <content>/garage/garage.json
// gives them: the rectangle of every element of the screen (see GuiLayoutFile.h), the
// heights the navigation buttons move to in each phase, the colours of list entries,
// panels and buttons, and the showroom (GarageShowroom.h).
#pragma once

#include <filesystem>

#include "garage/GarageManager.h"
#include "scenes/GarageShowroom.h"
#include "scenes/RaceHudLayout.h"

struct GarageLayout {
  RaceHudLayout screen;  // text size and element rectangles
  GarageManager::NavigationHeights navigation;
  platform::Color selectedLook, plainLook;  // list entries
  platform::Color panelColour, buttonColour;
  ShowroomContent showroom;

  static ContentLoad<GarageLayout> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
