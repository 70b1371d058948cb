// A track's side profile as content describes it: a list of named segments (flat
// runs, slopes, rolling hills, gaps, steps) turned into a height line over z, and the
// named features a test or a bot can look up.
//
// The profile starts at `startZ`, height 0, and runs towards +z. Points are (z, y) in
// metres, z never decreasing; two points with the same z are a vertical wall (the
// sides of a gap, a step). Files are outside input: the loader is strict and bounded
// (see ContentJson.h) and refuses a bad file with a message naming the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_folder.h"
#include "platform/math.h"
#include "scenes/VehicleContent.h"

class ContentErrors;
class ContentObject;

struct TrackFeature {
  std::string name;
  float zStart = 0, zEnd = 0;  // metres
  float yStart = 0, yEnd = 0;  // surface height where the feature begins and ends
};

struct TrackProfile {
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  std::string name;
  float width = 4;              // metres across x, centred on x = 0
  float groundDepth = 4;        // metres the drawn earth reaches below the lowest point
  platform::Color surfaceColour;
  platform::Color earthColour;
  float spawnZ = 0;             // where the vehicle starts
  float spawnHeight = 1;        // metres above the surface at spawnZ
  std::vector<platform::Vec2> points;  // (z, y)
  std::vector<TrackFeature> features;  // one per segment, in track order

  static ContentLoad<TrackProfile> Load(const std::filesystem::path& file);
  // The terrain fields of a track or a track module (width, groundDepth, sampleSpacing,
  // startZ, colours, segments) read from `root` into `track`.
  static void ReadTerrain(ContentObject& root, TrackProfile& track, ContentErrors& errors);
  // The file content/tracks/<name>.json.
  static std::filesystem::path File(std::string_view name,
                                    const std::filesystem::path& contentDir = platform::ContentFolder());

  const TrackFeature* Find(std::string_view featureName) const;
  // The highest surface height at z (the top of a wall); the start height before the profile.
  float HeightAt(float z) const;
  float endZ() const { return points.back().x; }
  float lowestY() const;
};
