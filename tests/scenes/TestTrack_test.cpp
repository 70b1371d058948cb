// The test track: its content file read strictly, the terrain's named features where
// the content puts them (measured by ray casts on the real physics world), and a
// smart-bot race over the climb and the gap on the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "controls/DriveBot.h"
#include "platform/physics.h"
#include "race/race_test_scene.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/TerrainStrip.h"
#include "scenes/TestTrackScene.h"
#include "scenes/TrackProfile.h"

using namespace platform;

namespace {

// Uses EXPECT because an ASSERT leaves with a bare return, which doesn't compile in a function
// that returns a value.
TrackProfile LoadTestTrack() {
  const auto track = TrackProfile::Load(TrackProfile::File("testtrack"));
  EXPECT_TRUE(track.ok()) << track.error;
  return track.value;
}

class TrackFileTest : public EngineTest {
 protected:
  ContentLoad<TrackProfile> LoadText(const std::string& text) {
    const auto file = dataDir / "track.json";
    std::ofstream(file) << text;
    return TrackProfile::Load(file);
  }
  // Wraps segments in an otherwise complete track. `extra` is spliced in right before "segments",
  // so it must end with a comma unless it is empty. The track starts at z -10 and the spawn is at
  // 0, so the segments need at least 10 m to reach it.
  static std::string Track(const std::string& segments, const std::string& extra = "") {
    return R"({"version": 1, "name": "t", "width": 4, "groundDepth": 2, "sampleSpacing": 0.5, "startZ": -10,
               "spawn": {"z": 0, "height": 1}, "colours": {"surface": "#112233", "earth": "#445566"}, )" +
           extra + R"("segments": [)" + segments + "]}";
  }
};

TEST_F(TrackFileTest, BuildsTheProfileOfEverySegmentKind) {
  // The run covers z -10 to 10 at height 0. The slope's length counts along z, so 45 degrees over
  // 10 m climbs to 10, with 5 at z 15. The gap spans 20 to 24 with its floor at 10 - 3 = 7 and its
  // landing at 10 - 1 = 9. Two waves over 8 m are 4 m each, so the first crest lies 2 m in at 9 +
  // 1 = 10. The step adds height but no length, so the track ends at 24 + 8 = 32.
  const auto loaded = LoadText(Track(R"({"name": "run", "kind": "flat", "length": 20},
      {"name": "up", "kind": "slope", "length": 10, "angle": 45, "transition": 0},
      {"name": "hole", "kind": "gap", "length": 4, "depth": 3, "landing": -1},
      {"name": "bumps", "kind": "hills", "length": 8, "amplitude": 1, "waves": 2},
      {"name": "wall", "kind": "step", "height": 2})"));
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const TrackProfile& t = loaded.value;
  ASSERT_EQ(t.features.size(), 5u);
  EXPECT_FLOAT_EQ(t.Find("up")->zStart, 10);
  EXPECT_NEAR(t.Find("up")->yEnd, 10, 1e-4);
  EXPECT_NEAR(t.HeightAt(15), 5, 1e-4);
  const TrackFeature& hole = *t.Find("hole");
  EXPECT_FLOAT_EQ(hole.zEnd - hole.zStart, 4);
  EXPECT_NEAR(t.HeightAt(22), 7, 1e-4);  // the floor of the gap
  EXPECT_NEAR(hole.yEnd, 9, 1e-4);
  EXPECT_NEAR(t.HeightAt(hole.zEnd + 2), 10, 1e-4);  // the top of the first bump
  EXPECT_NEAR(t.Find("wall")->yEnd, t.Find("bumps")->yEnd + 2, 1e-4);
  EXPECT_FLOAT_EQ(t.endZ(), 32);
}

TEST_F(TrackFileTest, RefusesABadFileNamingTheField) {
  const std::string flat = R"({"name": "a", "kind": "flat", "length": 10})";
  struct Case {
    std::string text, message;
  };
  // Several cases sit right at a rule's edge. A landing of -3 over a depth of 3 is level with the
  // pit floor, and it must lie above it. A single 5 m segment ends at z -5, short of the spawn at
  // 0. The key "x" is unknown as well, yet the nesting has to be what is reported. Trailing blanks
  // are legal JSON, so in the last case only the 70 * 1024 = 71680 of them are at fault.
  const std::vector<Case> cases = {
      {"{", "track.json: (file): not valid JSON"},
      {Track(flat, R"("width": 5, )"), "track.json: width: key given twice"},
      {Track(flat, R"("wind": 5, )"), "track.json: wind: unknown key"},
      {Track(R"({"name": "a", "kind": "slope", "length": 10, "angle": 85})"), "segments[0].angle: must be between -80 and 80"},
      {Track(R"({"name": "a", "kind": "loop", "length": 10})"), "segments[0].kind: must be one of"},
      {Track(R"({"name": "a", "kind": "flat"})"), "segments[0].length: missing"},
      {Track(R"({"name": "a", "kind": "flat", "length": 10, "depth": 1})"), "segments[0].depth: unknown key"},
      {Track(R"({"name": "a", "kind": "flat", "length": 10, "transition": 11})"), "segments[0].transition: must not be longer"},
      {Track(flat + "," + flat), "segments[1].name: is used by an earlier segment"},
      {Track(R"({"name": "a", "kind": "gap", "length": 4, "depth": 3, "landing": -3})"), "segments[0].landing: must lie above"},
      {Track(R"({"name": "Bad Name", "kind": "flat", "length": 10})"), "segments[0].name: must be 1 to 40 of a-z"},
      {Track(R"({"name": "a", "kind": "flat", "length": 5})"), "track.json: spawn: must lie on the track"},
      {Track(R"({"name": "a", "kind": "flat", "length": 10, "x": [[[1]]]})"), "nested deeper than"},
      {Track(""), "segments: must hold 1 to 64 entries"},
      {Track(flat) + std::string(70 * 1024, ' '), "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    const auto loaded = LoadText(c.text);
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << c.message << "\n got: " << loaded.error;
    // A refused file must not hand over a half-built profile, even when the fault lies in a late
    // segment.
    EXPECT_TRUE(loaded.value.points.empty()) << c.message;
  }
}

class TestTrackTerrainTest : public EngineTest {
 protected:
  // The profile is loaded before the body runs, since the terrain is built from it. One step then
  // passes before the first ray is cast. The tests compare the rays with this same profile.
  TestTrackTerrainTest() : track(LoadTestTrack()) {
    MakeTerrainStrip(track);
    Step();
  }
  // The surface height under z, seen by a ray from high above.
  float Ground(float z) {
    // The ray starts at y 200 and reports the first surface below, so the start has to stay above
    // the highest point of the track.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 200, z}, Vec3::down(), hit)) << z;
    return hit.point.y;
  }
  // Average slope between two points, positive when the ground rises towards z1: a rise of 5 over
  // 10 m gives about 26.6 degrees. Bumps in between don't show.
  float SlopeDegrees(float z0, float z1) { return std::atan2(Ground(z1) - Ground(z0), z1 - z0) * mathf::kRad2Deg; }
  const TrackFeature& Feature(const char* name) {
    const TrackFeature* feature = track.Find(name);
    EXPECT_NE(feature, nullptr) << name;
    return *feature;
  }

  TrackProfile track;
};

TEST_F(TestTrackTerrainTest, TheFeaturesFollowEachOtherInTrackOrder) {
  const char* const order[] = {"start", "flat", "hills", "climb", "ramp", "gap", "downhill"};
  float z = track.points.front().x;
  for (const char* name : order) {
    // At least, not equal: other segments may lie between the named ones, but none of these may
    // overlap or change places.
    EXPECT_GE(Feature(name).zStart, z) << name;
    z = Feature(name).zEnd;
  }
  EXPECT_LT(Feature("start").zStart, track.spawnZ);
  EXPECT_GT(Feature("start").zEnd, track.spawnZ);
  EXPECT_NEAR(SlopeDegrees(Feature("flat").zStart, Feature("flat").zEnd), 0, 0.01);
}

TEST_F(TestTrackTerrainTest, TheClimbRisesAtTwentyFiveDegrees) {
  const TrackFeature& climb = Feature("climb");
  // Measured over the upper half and short of the end, so that a blend into the neighbouring
  // segments doesn't flatten the result.
  const float middle = (climb.zStart + climb.zEnd) * 0.5f;
  EXPECT_NEAR(SlopeDegrees(middle, climb.zEnd - 0.5f), 25, 0.2);
  EXPECT_GT(climb.yEnd - climb.yStart, 10);
}

TEST_F(TestTrackTerrainTest, TheRampEndsAtALipOverAGapWithALowerLanding) {
  const TrackFeature& gap = Feature("gap");
  EXPECT_GT(SlopeDegrees(Feature("ramp").zEnd - 3, Feature("ramp").zEnd - 0.5f), 10);
  // The profile is vertical at both edges of the gap, so a ray exactly on an edge could report
  // either height. Casting 5 cm to each side separates the lip from the floor and the floor from
  // the landing.
  EXPECT_NEAR(Ground(gap.zStart - 0.05f), gap.yStart, 0.05);
  EXPECT_NEAR(Ground(gap.zStart + 0.05f), gap.yStart - 6, 0.05);  // the pit floor
  EXPECT_NEAR(Ground(gap.zEnd - 0.05f), gap.yStart - 6, 0.05);
  EXPECT_NEAR(Ground(gap.zEnd + 0.05f), gap.yEnd, 0.05);
  EXPECT_FLOAT_EQ(gap.zEnd - gap.zStart, 6);
  EXPECT_LT(gap.yEnd, gap.yStart);
}

TEST_F(TestTrackTerrainTest, HillsRollAndTheDownhillIsLong) {
  const TrackFeature& hills = Feature("hills");
  // Starting values beyond any real height, so the first sample replaces both.
  float highest = -1e9f, lowest = 1e9f;
  // One sample per metre can miss the exact crest or trough by a little, which the 0.05 of slack
  // below allows for.
  for (float z = hills.zStart; z <= hills.zEnd; z += 1) {
    highest = std::max(highest, Ground(z));
    lowest = std::min(lowest, Ground(z));
  }
  EXPECT_NEAR(highest - lowest, 2.5f, 0.05);
  const TrackFeature& downhill = Feature("downhill");
  EXPECT_GE(downhill.zEnd - downhill.zStart, 200);
  EXPECT_LT(SlopeDegrees(downhill.zStart + 20, downhill.zEnd - 5), -5);
}

class TestTrackRaceTest : public race_test::RaceTest {
 protected:
  void Load(int slot) {
    // The car is chosen before the scene loads, so that the choice is in place when the race is
    // built. LoadScene by itself leaves the scene pending; LoadPendingScene carries it out, and
    // only then is the race's GameManager fetched.
    PlayerPrefs::SetInt("Car", slot);
    RegisterTestTrackScene();
    SceneManager::LoadScene(kTestTrackSceneName);
    engine.LoadPendingScene();
    gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
  }
};

TEST_F(TestTrackRaceTest, TheSmartBotClimbsTheSlopeAndClearsTheGapWithoutFlipping) {
  const TrackProfile track = LoadTestTrack();
  const TrackFeature& climb = *track.Find("climb");
  const TrackFeature& gap = *track.Find("gap");
  Load(0);
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Smart), nullptr);
  // Gives the race a frame to run before the vehicle and its body are looked up.
  Step();
  ASSERT_TRUE(gm->mc && gm->mc->body);
  const Rigidbody& body = *gm->mc->body;
  float lowestUp = 1, lowestOverGap = 1e9f;
  // Stops once the car is 15 m past the gap or dead, and after 3600 frames at the latest, a minute
  // at 60 frames a second, so a stuck bot fails the test instead of hanging it.
  for (int frame = 0; frame < 60 * 60 && body.position().z < gap.zEnd + 15 && !gm->isDead; ++frame) {
    Step();
    // The height of the chassis' own up axis is the cosine of its tilt: 1 when level, 0 when lying
    // on its side, negative when upside down. Keeping the lowest value catches a roll that the car
    // recovers from.
    lowestUp = std::min(lowestUp, (body.rotation() * Vec3::up()).y);
    if (body.position().z > gap.zStart && body.position().z < gap.zEnd) {
      lowestOverGap = std::min(lowestOverGap, body.position().y);
    }
  }
  EXPECT_FALSE(gm->isDead);
  EXPECT_GT(gm->distancePlayer, climb.zEnd);
  EXPECT_GT(body.position().z, gap.zEnd + 15) << "stopped at " << body.position().z;
  // The chassis may dip up to 1 m below the landing's height while it is over the gap; anything
  // lower counts as falling in.
  EXPECT_GT(lowestOverGap, gap.yEnd - 1) << "fell into the gap";
  EXPECT_GT(lowestUp, 0) << "the chassis turned over";
}

}  // namespace
