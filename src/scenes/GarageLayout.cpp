/*
 * Reads the garage screen's content file into one GarageLayout. The shared GUI layout loader
 * handles the element rectangles and calls back for the navigation heights, the colours and the
 * showroom, which go straight into the result. The caller gets either a complete layout or a
 * default one with an error text.
 */
#include "scenes/GarageLayout.h"

#include <array>
#include <string_view>

#include "scenes/GuiLayoutFile.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Every rectangle the garage screen builder places; garage.json gives each exactly once.
constexpr std::string_view kGarageElements[] = {
    "top_left", "balance_panel", "coin_text", "diamond_text", "top_right", "options_bt", "leaderboard_bt",
    "achievement_bt", "car_name", "next_frame", "next_bt", "unlock_bt", "play_bt", "back_frame", "back_bt",
    "list_car", "list_levels", "upgrade_ui", "upgrade_car_name", "mode_ui", "info_bt", "stats_frame",
    "button_caption"};

}  // namespace

// The callback writes into the local layout by reference, so it must run before LoadGuiLayout
// returns and the layout is moved out. The error is checked before the rectangles are taken, so a
// partly read layout never leaves this function.
ContentLoad<GarageLayout> GarageLayout::Load(const fs::path& file) {
  GarageLayout garage;
  const auto readSections = [&garage](ContentObject& root) {
    ContentObject nav = root.Object("navigation");
    auto& n = garage.navigation;
    n.backHiddenY = nav.Float("back_hidden_y", -500, 500);
    n.nextY = nav.Float("next_y", -500, 500);
    n.levelY = nav.Float("level_y", -500, 500);
    n.upgradeStartY = nav.Float("upgrade_start_y", -500, 500);
    n.modeBackY = nav.Float("mode_back_y", -500, 500);
    n.playHiddenY = nav.Float("play_hidden_y", -500, 500);
    nav.Finish();
    ContentObject looks = root.Object("looks");
    garage.selectedLook = looks.Colour("selected_entry");
    garage.plainLook = looks.Colour("plain_entry");
    garage.panelColour = looks.Colour("panel");
    garage.buttonColour = looks.Colour("button");
    looks.Finish();
    garage.showroom = ShowroomContent::Read(root.Object("showroom"));
  };
  auto screen = LoadGuiLayout(file, kGarageElements, readSections);
  if (!screen.ok()) return {GarageLayout{}, screen.error};
  garage.screen = std::move(screen.value);
  return {std::move(garage), {}};
}


fs::path GarageLayout::File(const fs::path& contentDir) { return contentDir / "garage" / "garage.json"; }
