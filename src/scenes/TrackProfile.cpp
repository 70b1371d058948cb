/*
 * Reads a track's side profile from content and answers height queries on it. ReadTerrain feeds
 * the segments to a ProfileBuilder, which appends to one growing line, so a segment's place and
 * starting gradient come from those before it and their order matters. Points hold the track's z
 * in x and the height in y; two neighbours with equal x form a wall. Load adds the spawn, while
 * track modules call ReadTerrain for their own terrain section. The height queries need at least
 * one point, which ReadTerrain leaves even after an error.
 */
#include "scenes/TrackProfile.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "scenes/ContentJson.h"

namespace fs = std::filesystem;
using platform::Vec2;
namespace mathf = platform::mathf;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 4;  // root > segments > [i] > field
constexpr std::size_t kMaxSegments = 64;
constexpr float kMaxLength = 2000;     // metres per segment
constexpr float kMaxAngle = 80;        // degrees; steeper is a step
constexpr float kMaxHeight = 200;      // metres of a step, gap or hill
constexpr float kMaxTrackLength = 5000;
constexpr int kMaxWaves = 50;

// Builds the height line segment by segment; `angle` is the gradient the last one ended
// with, where a transition starts from.
class ProfileBuilder {
 public:
  // The line starts at height 0 with one point already in it, so back() is valid until Take moves
  // the points out.
  ProfileBuilder(float startZ, float sampleSpacing) : spacing_(sampleSpacing) { points_.push_back({startZ, 0}); }

  // Eases from the last gradient to the new one in short straight pieces, each at the angle of its
  // middle, then runs on at the full angle. From 0 to 20 degrees over 4 m with a spacing of 2, the
  // pieces have 5 and 15 degrees.
  void Slope(float length, float angleDegrees, float transition) {
    const float blendLength = std::min(transition, length);
    const int steps = std::max(1, static_cast<int>(std::ceil(blendLength / spacing_)));
    const float startAngle = angle_;
    // steps is 1 even without a transition, so the test of blendLength is what skips the loop
    // then.
    for (int i = 1; blendLength > 0 && i <= steps; ++i) {
      const float t = (static_cast<float>(i) - 0.5f) / static_cast<float>(steps);
      Advance(blendLength / static_cast<float>(steps), mathf::LerpUnclamped(startAngle, angleDegrees, t));
    }
    if (length > blendLength) Advance(length - blendLength, angleDegrees);
    angle_ = angleDegrees;
  }

  // Cosine bumps that start and end level with the surface before them.
  void Hills(float length, float amplitude, int waves) {
    const Vec2 start = points_.back();
    const int steps = std::max(2, static_cast<int>(std::ceil(length / spacing_)));
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      // Runs from 0 up to 1 and back once per wave: 2 waves over 40 m peak at 10 and 30 m. A
      // negative amplitude turns the bumps into dips.
      const float wave = 0.5f * (1 - std::cos(2 * mathf::kPi * static_cast<float>(waves) * t));
      points_.push_back({start.x + length * t, start.y + amplitude * wave});
    }
    angle_ = 0;
  }

  void Step(float height) {
    const Vec2 last = points_.back();
    // Repeating z makes a vertical wall; a transition after it starts from level.
    points_.push_back({last.x, last.y + height});
    angle_ = 0;
  }

  // depth and landing both count from the near lip: a lip at 5 with depth 3 and landing 1 gives a
  // floor at 2 and a far edge at 6.
  void Gap(float length, float depth, float landing) {
    const Vec2 lip = points_.back();
    points_.push_back({lip.x, lip.y - depth});
    points_.push_back({lip.x + length, lip.y - depth});
    points_.push_back({lip.x + length, lip.y + landing});
    angle_ = 0;
  }

  Vec2 last() const { return points_.back(); }
  std::vector<Vec2> Take() { return std::move(points_); }

 private:
  // dz is measured along z and not along the slope: 10 m at 25 degrees rise about 4.66 m.
  void Advance(float dz, float angleDegrees) {
    const Vec2 last = points_.back();
    points_.push_back({last.x + dz, last.y + dz * std::tan(angleDegrees * mathf::kDeg2Rad)});
  }

  float spacing_;
  float angle_ = 0;
  std::vector<Vec2> points_;
};

// Checks a segment's fields before extending the line; after an error the builder is left
// untouched.
void ReadSegment(ContentObject& segment, ProfileBuilder& builder, ContentErrors& errors) {
  const std::string kind = segment.Identifier("kind");
  // A flat is a slope of angle 0, so it too can use a transition, for example to ease out of a
  // climb.
  if (kind == "flat" || kind == "slope") {
    const float length = segment.Float("length", 0.1f, kMaxLength);
    const float angle = kind == "slope" ? segment.Float("angle", -kMaxAngle, kMaxAngle) : 0;
    const float transition = segment.OptionalFloat("transition", 0, kMaxLength).value_or(0);
    segment.Require(transition <= length, "transition", "must not be longer than the segment");
    if (!errors.failed()) builder.Slope(length, angle, transition);
  } else if (kind == "hills") {
    const float length = segment.Float("length", 1, kMaxLength);
    const float amplitude = segment.Float("amplitude", -kMaxHeight, kMaxHeight);
    const int waves = segment.Int("waves", 1, kMaxWaves);
    if (!errors.failed()) builder.Hills(length, amplitude, waves);
  } else if (kind == "gap") {
    const float length = segment.Float("length", 0.1f, kMaxLength);
    const float depth = segment.Float("depth", 0.1f, kMaxHeight);
    const float landing = segment.Float("landing", -kMaxHeight, kMaxHeight);
    segment.Require(landing > -depth, "landing", "must lie above the floor of the gap");
    if (!errors.failed()) builder.Gap(length, depth, landing);
  } else if (kind == "step") {
    const float height = segment.Float("height", -kMaxHeight, kMaxHeight);
    if (!errors.failed()) builder.Step(height);
  } else if (!errors.failed()) {
    segment.Require(false, "kind", "must be one of flat, slope, hills, gap, step");
  }
  segment.Finish();
}

std::vector<TrackFeature> ReadSegments(std::vector<ContentObject>& segments, ProfileBuilder& builder,
                                       ContentErrors& errors) {
  std::vector<TrackFeature> features;
  for (ContentObject& segment : segments) {
    TrackFeature feature;
    feature.name = segment.Identifier("name");
    // The feature's ends are read off the line just before and just after ReadSegment, so these
    // two reads must stay on either side of it.
    const Vec2 start = builder.last();
    ReadSegment(segment, builder, errors);
    if (errors.failed()) break;
    const Vec2 end = builder.last();
    feature.zStart = start.x;
    feature.yStart = start.y;
    feature.zEnd = end.x;
    feature.yEnd = end.y;
    const bool repeated = std::any_of(features.begin(), features.end(), [&](const TrackFeature& f) { return f.name == feature.name; });
    segment.Require(!repeated, "name", "is used by an earlier segment");
    features.push_back(std::move(feature));
  }
  return features;
}

}  // namespace

ContentLoad<TrackProfile> TrackProfile::Load(const fs::path& file) {
  const auto read = [](ContentObject& root, TrackProfile& track, ContentErrors& errors) {
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    track.name = root.Identifier("name");
    ReadTerrain(root, track, errors);
    const float startZ = track.points.front().x;
    ContentObject spawn = root.Object("spawn");
    track.spawnZ = spawn.Float("z", -kMaxTrackLength, kMaxTrackLength);
    track.spawnHeight = spawn.Float("height", 0, 20);
    spawn.Finish();
    root.Require(errors.failed() || (track.spawnZ >= startZ && track.spawnZ <= track.endZ()), "spawn",
                 "must lie on the track");
  };
  return LoadContentFile<TrackProfile>(file, kMaxFileBytes, kMaxDepth, read);
}

void TrackProfile::ReadTerrain(ContentObject& root, TrackProfile& track, ContentErrors& errors) {
  track.width = root.Float("width", 0.5f, 50);
  track.groundDepth = root.Float("groundDepth", 0, 100);
  const float spacing = root.Float("sampleSpacing", 0.25f, 10);
  const float startZ = root.Float("startZ", -kMaxTrackLength, 0);
  ContentObject colours = root.Object("colours");
  track.surfaceColour = colours.Colour("surface");
  track.earthColour = colours.Colour("earth");
  colours.Finish();
  std::vector<ContentObject> segments = root.List("segments", 1, kMaxSegments);
  ProfileBuilder builder(startZ, spacing);
  track.features = ReadSegments(segments, builder, errors);
  track.points = builder.Take();
  // Segments may pass one by one and still be too long together: three of 2000 m make 6000 and are
  // refused.
  root.Require(errors.failed() || track.endZ() - startZ <= kMaxTrackLength, "segments",
               "the track is longer than " + std::to_string(static_cast<int>(kMaxTrackLength)) + " m");
}

fs::path TrackProfile::File(std::string_view name, const fs::path& contentDir) {
  return contentDir / "tracks" / (std::string(name) + ".json");
}

const TrackFeature* TrackProfile::Find(std::string_view featureName) const {
  const auto it = std::find_if(features.begin(), features.end(), [&](const TrackFeature& f) { return f.name == featureName; });
  return it == features.end() ? nullptr : &*it;
}

// Beyond either end the height of the end point holds. Where pieces meet at z the highest wins:
// for a step from 0 to 2 at z = 30, the height at 30 is 2.
float TrackProfile::HeightAt(float z) const {
  if (z <= points.front().x) return points.front().y;
  if (z >= points.back().x) return points.back().y;
  std::optional<float> best;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    if (z < a.x || z > b.x) continue;
    // A wall has no extent in z, so interpolating would divide by zero; its upper end is taken
    // instead.
    const float y = b.x > a.x ? mathf::LerpUnclamped(a.y, b.y, (z - a.x) / (b.x - a.x)) : std::max(a.y, b.y);
    best = std::max(best.value_or(y), y);
  }
  return best.value_or(points.back().y);
}

float TrackProfile::lowestY() const {
  return std::min_element(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; })->y;
}
