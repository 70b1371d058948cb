// The race worlds "World1" to "World5" (level index 0 to 4). Each world is a file
// content/worlds/world<N>.json: its theme (sky, fog, wheel dust and backdrop, see
// WorldTheme.h), where the vehicle starts on the first module, the library of track
// modules it draws from (a folder of content/modules) and its `modul` sequence in track
// order. A world ends at a finish line when the last module of the sequence holds one.
// An optional "weather" block adds a colour filter or a thunderstorm (WeatherBuilder.h).
// tools/make_world_modules.py writes the modules and the world files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_folder.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "scenes/VehicleContent.h"
#include "scenes/WorldTheme.h"
#include "scenes/WeatherBuilder.h"

inline constexpr int kWorldCount = 5;

struct WorldContent {
  static constexpr std::uintmax_t kMaxFileBytes = 32 * 1024;
  static constexpr std::size_t kMinLibrary = 12;

  std::string name;  // the scene's name, "World" + (levelIdx + 1)
  int levelIdx = 0;
  WorldTheme theme;
  float spawnZ = 0;       // metres along the first module
  float spawnHeight = 1;  // metres above its surface
  std::vector<std::string> library;  // module names with their folder ("world1/w1_00")
  std::vector<std::string> modul;    // names from the library, in track order
  WeatherContent weather;            // clear skies unless the file has a "weather" block

  static ContentLoad<WorldContent> Load(const std::filesystem::path& file);
  // content/worlds/world<levelIdx + 1>.json
  static std::filesystem::path File(int levelIdx,
                                    const std::filesystem::path& contentDir = platform::ContentFolder());
};

std::string WorldSceneName(int levelIdx);
// The dust the rear wheel throws up, in the world's colour.
platform::TemplateRef MakeDustTemplate(platform::Color colour);
// Builds the world's race into the scene being loaded; logs and builds nothing when its
// content cannot be read.
void BuildWorldScene(int levelIdx, const std::filesystem::path& contentDir = platform::ContentFolder());
void RegisterWorldScenes();
