// The layout file of a menu screen or panel: a format version, the text size and the
// rectangle of every element its builder places, by key, each given exactly once, plus
// whatever further sections the builder reads itself:
//
//   {"version": 1, "text_size": 30, "elements": {"next_bt": {"x": 0, "y": 0, "width": 180,
//    "height": 90, "anchor": "MIDDLE_RIGHT"}, ...}, ...}
//
// The result is a RaceHudLayout holding the text size and the elements, so the screen
// is built with the HUD's own HudElements. Read strictly: an unknown or missing key
// fails the file.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "scenes/ContentJson.h"
#include "scenes/RaceHudLayout.h"

using GuiLayoutSections = std::function<void(ContentObject& root)>;

ContentLoad<RaceHudLayout> LoadGuiLayout(const std::filesystem::path& file, std::span<const std::string_view> elements,
                                         const GuiLayoutSections& readSections = {});
