// The "Garage" scene: a lit showroom (floor, turntable, backdrop, light) whose camera
// orbits the displayed vehicle, and the garage screen over it: the balances with their
// coin and diamond icons, the name of the selected vehicle, the top buttons, the
// navigation buttons and the places the panels go. Layout and showroom come from
// <content>/garage/garage.json; the panels are built by their own builders (below),
// each from its own content file, into the parts handed to them.
//
// GUI structure, so panels know where they belong:
//   GarageGui                 at the GUI camera's origin
//     Screen                  every control of the four phases; its modal layer
//                             (manager.screenLayer) is on in the upgrade and mode phases,
//                             so the keys walk those panels' buttons and the navigation
//       ListCar, ListLevels, UpgradeUI, ModeUI, VehicleStats, nav and top buttons
//     Overlays                nearer the camera; dialogs, the coin exchange, the
//                             options screen, the credits and the loading screen, each
//                             with a modal layer of its own, hidden at start
// The panels inside Screen (the lists, UpgradeUI, ModeUI) carry no modal layer of their
// own: the navigation buttons beside them must stay reachable.
#pragma once

#include <filesystem>

#include "platform/content_folder.h"
#include "platform/transform.h"
#include "scenes/SoundBank.h"
#include "scenes/VehicleContent.h"

class GarageManager;

// What the panel builders fill in: the controller's scene configuration and objects
// under these parents.
struct GarageSceneParts {
  GarageManager& manager;
  const SoundBank& sounds;
  platform::Transform* screen;      // "Screen" (see above)
  platform::Transform* overlays;    // "Overlays" (see above)
  platform::Transform* statsFrame;  // where the vehicle statistics go, pinned at the screen's left
  platform::Transform* showroom;    // the world root; the turntable's top centre is the world origin
  std::filesystem::path contentDir;
};

// The options screen and the credits (OptionScreenBuilder.cpp), built before the panel
// builders, which may add to the options screen.
bool BuildOptionScreen(GarageSceneParts& parts);

// The panel builders, one per file of the same name. Each logs what it cannot read and
// returns false then; the scene is not built without its panels.
bool BuildVehicleList(GarageSceneParts& parts);    // VehicleListBuilder.cpp: entries of manager.ListCar
bool BuildExchangePanel(GarageSceneParts& parts);  // ExchangePanelBuilder.cpp: buyCashBox, inAppController
bool BuildUpgradePanel(GarageSceneParts& parts);   // UpgradePanelBuilder.cpp: rows in manager.UpgradeUI
bool BuildDialogueBoxes(GarageSceneParts& parts);  // DialogueBoxBuilder.cpp: dialogBox, insufficientFund
bool BuildLevelList(GarageSceneParts& parts);      // LevelListBuilder.cpp: entries of manager.ListLevels
bool BuildModePanel(GarageSceneParts& parts);      // ModePanelBuilder.cpp: buttons in manager.ModeUI
bool BuildLoadingScreen(GarageSceneParts& parts);  // LoadingScreenBuilder.cpp: loadingScreen
bool BuildGiftBox(GarageSceneParts& parts);        // GiftBoxBuilder.cpp: "Gift" in the showroom, its GiftManager
bool BuildStatsScreen(GarageSceneParts& parts);    // StatsScreenBuilder.cpp: statsScreen with "BackdropStats"
bool BuildDesktopOptions(GarageSceneParts& parts); // DesktopOptionsBuilder.cpp: fullscreen, frame cap, keys on optionScreen
bool BuildCoinMultiplierBadge(GarageSceneParts& parts);  // CoinMultiplierBadgeBuilder.cpp: coinMultiplierBadge by the balances
bool BuildWatchAdButton(GarageSceneParts& parts);  // WatchAdButtonBuilder.cpp: "WatchAdButton" by the balances; the badge's ad

// Builds the garage into the scene being built; logs and returns null when content
// cannot be read.
GarageManager* BuildGarageScene(const std::filesystem::path& contentDir = platform::ContentFolder());
void RegisterGarageScene();
