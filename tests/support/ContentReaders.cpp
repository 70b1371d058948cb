/*
 * Holds one table that pairs places under the content folder with the loaders that read them, and
 * looks a path up in it. The loaders return different result types, so the helpers reduce each to
 * one shape: a function from a file path to an error text. One loader may serve several places, as
 * the track module loader does for the modules folder and the tutorial's track. A caller either
 * walks the whole table or asks for the entry that takes a given path.
 */
#include "support/ContentReaders.h"

#include <vector>

#include "platform/local/service_definitions.h"
#include "scenes/CoinMultiplierBadgeBuilder.h"
#include "scenes/ConfettiBuilder.h"
#include "scenes/DesktopOptionsBuilder.h"
#include "scenes/DialogueBoxBuilder.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/EffectLooks.h"
#include "scenes/ExchangePanelBuilder.h"
#include "scenes/GarageLayout.h"
#include "scenes/GiftBoxBuilder.h"
#include "scenes/HudIcons.h"
#include "scenes/ItemLooks.h"
#include "scenes/LevelListBuilder.h"
#include "scenes/LoadingScreenBuilder.h"
#include "scenes/ModePanelBuilder.h"
#include "scenes/OptionScreenBuilder.h"
#include "scenes/RaceHudLayout.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/SoundBank.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/StatsScreenBuilder.h"
#include "scenes/StuntContent.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/TrackProfile.h"
#include "scenes/UpgradePanelBuilder.h"
#include "scenes/VehicleContent.h"
#include "scenes/VehicleListBuilder.h"
#include "scenes/WorldScene.h"
#include "scenes/tutorial/TutorialContent.h"

namespace {

namespace fs = std::filesystem;

// Fits loaders whose result has an `error` member, and keeps just that text; the loaded content is
// dropped. Loaders that already answer with a string go into the table directly, without this
// wrapper. The loader is captured by value, so the entry doesn't depend on the argument's
// lifetime.
template <class Load>
ContentReader Reader(std::string place, Load load, std::string sample) {
  return {std::move(place), [load](const fs::path& file) { return load(file).error; }, std::move(sample)};
}

// The wheel materials are read from a content folder, not a file.
std::string LoadWheelMaterials(const fs::path& file) {
  // Two steps up from content/upgrades/wheel_materials.json is content/, so the file has to sit
  // exactly one folder below the content root.
  return VehicleContent::LoadWheelMaterials(file.parent_path().parent_path()).error;
}

// The local services' reader belongs to the engine layer and answers with its error text.
std::string LoadLocalServices(const fs::path& file) { return platform::local::LoadServiceDefinitions(file.string()).error; }

}  // namespace

// The table is built on the first call and not changed afterwards, so the span, and the pointers
// ReaderOf takes from it, stay valid until static objects are destroyed at exit. In a new entry
// the trailing slash of `place` decides between folder and single file, and `sample` must lie
// under `place`, or ReaderOf would not lead from the sample back to its entry.
std::span<const ContentReader> ContentReaders() {
  static const std::vector<ContentReader> readers = {
      Reader("garage/dialogue_box.json", DialogueBoxContent::Load, "garage/dialogue_box.json"),
      Reader("garage/upgrade_panel.json", UpgradePanelContent::Load, "garage/upgrade_panel.json"),
      Reader("vehicles/", VehicleContent::Load, "vehicles/00_sprocket.json"),
      Reader("garage/vehicle_list.json", VehicleListLayout::Load, "garage/vehicle_list.json"),
      Reader("garage/exchange.json", ExchangeLayout::Load, "garage/exchange.json"),
      Reader("modules/", TrackModuleContent::Load, "modules/world1/w1_00.json"),
      Reader("worlds/", WorldContent::Load, "worlds/world1.json"),
      Reader("tracks/", TrackProfile::Load, "tracks/testtrack.json"),
      Reader("hud/race_hud.json", RaceHudLayout::Load, "hud/race_hud.json"),
      Reader("hud/race_icons.json", HudIcons::Load, "hud/race_icons.json"),
      Reader("effects/confetti.json", ConfettiContent::Load, "effects/confetti.json"),
      Reader("effects/race_effects.json", EffectLooks::Load, "effects/race_effects.json"),
      Reader("bots/drivebot.json", DriveBotSetup::LoadTuning, "bots/drivebot.json"),
      Reader("race/stunts.json", StuntContent::Load, "race/stunts.json"),
      Reader("race/item_looks.json", ItemLooks::Load, "race/item_looks.json"),
      Reader("sounds/sounds.json", SoundBank::Load, "sounds/sounds.json"),
      {"upgrades/wheel_materials.json", LoadWheelMaterials, "upgrades/wheel_materials.json"},
      Reader("garage/garage.json", GarageLayout::Load, "garage/garage.json"),
      Reader("garage/levels.json", LevelListContent::Load, "garage/levels.json"),
      Reader("garage/mode_panel.json", ModePanelContent::Load, "garage/mode_panel.json"),
      Reader("garage/loading_screen.json", LoadingScreenContent::Load, "garage/loading_screen.json"),
      Reader("garage/stats_screen.json", StatsScreenContent::Load, "garage/stats_screen.json"),
      Reader("garage/gift.json", GiftContent::Load, "garage/gift.json"),
      Reader("garage/coin_multiplier.json", CoinMultiplierBadgeContent::Load, "garage/coin_multiplier.json"),
      Reader("tutorial/tutorial.json", TutorialContent::Load, "tutorial/tutorial.json"),
      Reader("tutorial/tutorial_track.json", TrackModuleContent::Load, "tutorial/tutorial_track.json"),
      Reader("splash/splash.json", SplashContent::Load, "splash/splash.json"),
      Reader("splash/logo.json", HudIcons::Load, "splash/logo.json"),
      Reader("garage/options.json", OptionsContent::Load, "garage/options.json"),
      Reader("garage/desktop_options.json", DesktopOptionsContent::Load, "garage/desktop_options.json"),
      Reader("services.json", ServicesContent::Load, "services.json"),
      {"local_services.json", LoadLocalServices, "local_services.json"},
  };
  return readers;
}

const ContentReader* ReaderOf(const fs::path& relative) {
  // The places are written with forward slashes, which generic_string gives on any platform. The
  // text is compared as it stands, so a path with a leading "./" matches no entry.
  const std::string text = relative.generic_string();
  for (const ContentReader& reader : ContentReaders()) {
    const bool folder = reader.place.ends_with('/');
    // "worlds/world1.json" begins with "worlds/" and matches; the slash keeps a sibling such as
    // "worlds_old/a.json" out. A single file has to match in full. The first matching entry wins,
    // so places should not overlap.
    if (folder ? text.starts_with(reader.place) : text == reader.place) return &reader;
  }
  return nullptr;
}
