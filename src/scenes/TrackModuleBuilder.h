// Track modules from content: each file content/modules/<name>.json holds one module's
// terrain (the segments of a track profile, starting at z = 0) and its items, and
// becomes a template whose root carries an ObjectReference. Items, by "tag":
//   coin     value 1, 5 or 10, laid in a pattern ("line", "arc" or "block") above the surface
//   diamond  present with a chance in percent
//   gas      the one fuel can a module may hold
//   drum     an explosive drum standing on the surface
//   stopper  a low-grip zone (TerrainModifier)
//   water    a water surface named "waterTop" or "waterMiddle"
//   finish   the finish line
//   bridge   the placeholder of a bridge (at most one); bark: placeholders of bark pieces
//   end      the end marker, exactly one; the next module starts there
// Files are outside input: the reader is strict and bounded, and a refused file names
// the file and the item ("w1_01.json: items[4]: ...").
//
// The level parts every race scene with modules needs are built by BuildLevelParts: the
// object pool with one copy of each module and the blocking piece, the bridge and bark
// resources and the water splash effect.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_folder.h"
#include "platform/scene.h"
#include "scenes/ItemLooks.h"
#include "scenes/TrackProfile.h"

struct ModuleItem {
  enum class Kind { Coin, Diamond, Gas, Drum, Stopper, Water, Finish, Bridge, Bark, End };
  Kind kind = Kind::Coin;
  std::string name;        // water: "waterTop" or "waterMiddle"
  float z = 0;             // metres from the module's start
  float height = 0;        // metres above the surface (coins, diamonds, gas); for water and
                           // bridges the absolute y of the surface or deck
  float length = 0;        // metres along z (stopper, water, bridge)
  int value = 1;           // coin value
  int count = 1;           // coins in the pattern
  int rows = 1;            // rows of a coin block
  float spacing = 1.5f;    // metres between coins
  float rise = 0;          // extra height of an arc's middle, metres
  int chance = 100;        // diamond presence, percent
  float depth = 0;         // water depth below its surface, metres
  float factor = 0.5f;     // stopper: share of grip kept
  float tilt = 100;        // stopper: tipping torque, N m
  enum class Pattern { Line, Arc, Block } pattern = Pattern::Line;
};

struct TrackModuleContent {
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  std::string name;
  TrackProfile terrain;
  std::vector<ModuleItem> items;

  static ContentLoad<TrackModuleContent> Load(const std::filesystem::path& file);
  // content/modules/<name>.json; a name may hold a folder ("test/pickups"). The module's
  // own "name" is the file's name without folder and extension.
  static std::filesystem::path File(std::string_view name,
                                    const std::filesystem::path& contentDir = platform::ContentFolder());
};

// The module as a template named after it; its ObjectReference lists the items, which
// wear `looks` (kept alive by the caller for as long as the template is used).
platform::TemplateRef MakeModuleTemplate(const TrackModuleContent& module, const ItemLooks& looks = ItemLooks::Shared());
// The modules of a level, in track order; a name may repeat (one template per name).
ContentLoad<std::vector<platform::TemplateRef>> LoadModuleSequence(
    const std::vector<std::string>& names,
    const std::filesystem::path& contentDir = platform::ContentFolder());

// Registers the bridge and bark resources and builds the object pool (one copy of each
// distinct module and the "TrackBlocking" piece) and the "WaterSplash" effect into the
// scene being built.
void BuildLevelParts(const std::vector<platform::TemplateRef>& modul,
                     const std::filesystem::path& contentDir = platform::ContentFolder());
