// The mode panel of the garage, as <content>/garage/mode_panel.json describes it: the
// five mode buttons ("ModeSingle", "ModeGhost", "ModeBattle", "ModeMultiplayer",
// "ModePvp") in manager.ModeUI, an info button beside each ("InfoSingle" ... "InfoPvp",
// shown with the panel) wired to InfoDelegate, the region toggle, and the custom-lobby
// layout (hidden until "ModePvp"): a room-name field typed with the keyboard and a
// start button. Rectangles, colours, the buttons' texts, the region names and the
// field's placeholder are content.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct ModePanelContent {
  struct Mode {
    std::string caption, subtitle;
  };
  RaceHudLayout layout;  // text size and element rectangles
  std::vector<Mode> modes;  // the mode buttons' texts, in button order
  platform::Color modeButton, infoButton, panel, field, placeholder, subtitle, typed;
  std::vector<std::string> regions;  // the region toggle's states, in state order
  std::string roomPlaceholder;

  static ContentLoad<ModePanelContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
