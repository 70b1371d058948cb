// The ghost in the race: a Single run records the player and a record saves it as the
// level's ghost file and key; the next Ghost race replays it beside the player, by
// time, and the ghost crashes when its run is over. A ghost file that holds no
// recording is no ghost: the race runs as a Single race and the file stays.
#include "ghost/Ghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ghost/GhostFile.h"
#include "platform/gui.h"
#include "platform/report.h"
#include "platform/time.h"
#include "race/RaceEnd.h"
#include "race/race_test_scene.h"

using namespace platform;
using LoseState = GameManager::LoseState;
using RaceMode = GarageManager::RaceMode;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The player's body z at each fixed-step time since the recording began.
struct Trajectory {
  std::vector<double> time;
  std::vector<float> z;

  float At(double t) const {
    const auto next = std::upper_bound(time.begin(), time.end(), t);
    if (next == time.begin()) return z.front();
    if (next == time.end()) return z.back();
    const auto i = static_cast<std::size_t>(next - time.begin());
    const double f = (t - time[i - 1]) / (time[i] - time[i - 1]);
    return static_cast<float>(z[i - 1] + (z[i] - z[i - 1]) * f);
  }
};

class GhostRaceTest : public race_test::RaceTest {
 protected:
  static constexpr double kDriveSeconds = 6;

  Ghost& ghost() { return *Ghost::instance(); }

  // A Single run of `kDriveSeconds` with the throttle held, at `frameSeconds` a frame,
  // ended by a crash; follows the body from the recording's first sample.
  Trajectory RecordRun(double frameSeconds) {
    RaceOnLevel0(RaceMode::Single);
    Trajectory run;
    const auto follow = [&] {
      run.time.push_back(Time::clock().fixedTime - ghost().startTime);
      run.z.push_back(gm->playerCar->transform().position().z);
    };
    engine.RunFor(GameManager::kCountdownSeconds + 0.05, frameSeconds);
    EXPECT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    for (double t = 0; t < kDriveSeconds; t += frameSeconds) {
      engine.RunFrames(1, frameSeconds);
      follow();
    }
    gm->Lose(LoseState::Crash);
    gm->FinishGUI();
    engine.RunFor(RaceEnd::kFinishDelaySeconds + 0.1, frameSeconds);
    return run;
  }

  std::string GhostFile() const { return (dataDir / "ghost0.txt").string(); }

  Bytes FileBytes() const {
    std::ifstream in(GhostFile(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(GhostRaceTest, ASingleRecordRunIsSavedAndTheNextGhostRaceReplaysItBesideThePlayer) {
  RecordRun(1.0 / 60);
  EXPECT_FALSE(ghost().isDead);  // a Single race never plays back, so its ghost never crashes
  const std::size_t recorded = ghost().ghostingData.size();
  // The countdown and the run, a sample every 12 fixed steps, and StopRecord's last one.
  EXPECT_GE(recorded, static_cast<std::size_t>((GameManager::kCountdownSeconds + kDriveSeconds) / (12 * 0.02)));
  EXPECT_EQ(PlayerPrefs::GetInt("VehicleGhost0", -1), 0);
  std::string error;
  const auto saved = ghost_file::Load(GhostFile(), &error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->size(), recorded);
  EXPECT_EQ(saved->vehicleName, gm->mc->vehicleSpecs.vehicleName);
  EXPECT_EQ(saved->bodyPosX.back(), ghost().ghostingData.bodyPosX.back());

  RaceOnLevel0(RaceMode::Ghost);
  ASSERT_TRUE(gm->againstGhost);
  EXPECT_EQ(ghost().loadedGhostingData.size(), recorded);
  EXPECT_EQ(gm->ghostDistance, saved->bodyPosX.back());
  ASSERT_NE(gm->ghostTransform, nullptr);
  EXPECT_EQ(Engine::Current().Get<Reports>().Read("ghostSamples"), recorded);
  Advance(1);
  EXPECT_FLOAT_EQ(ghost().transform().position().x, Ghost::kLaneX);
}

TEST_F(GhostRaceTest, AGhostRecordedAt30FpsAndPlayedAt144FpsLinesUpByTime) {
  const Trajectory run = RecordRun(1.0 / 30);
  RaceOnLevel0(RaceMode::Ghost);
  ASSERT_TRUE(gm->againstGhost);
  const GhostingData& played = ghost().loadedGhostingData;
  float largestGap = 0;
  while (!ghost().isDead && Time::time() - ghost().playStartTime < played.time.back() + 1) {
    engine.RunFrames(1, 1.0 / 144);
    if (ghost().isDead) break;
    const double elapsed = Time::time() - ghost().playStartTime;
    const Vec3 at = ghost().transform().position();
    ASSERT_FLOAT_EQ(at.x, Ghost::kLaneX);
    largestGap = std::max(largestGap, std::abs(at.z - run.At(elapsed)));
  }
  // Interpolating between samples a quarter second apart, with the start a fixed step
  // off at most, stays within half a metre at full speed; by frames it would be metres.
  EXPECT_LT(largestGap, 0.5f);
  EXPECT_GT(run.z.back(), 20);  // the run went somewhere, so the comparison means something
}

TEST_F(GhostRaceTest, TheGhostCrashesWhenItsRecordingEnds) {
  RecordRun(1.0 / 60);
  RaceOnLevel0(RaceMode::Ghost);
  const float end = ghost().loadedGhostingData.time.back();
  Advance(end - 0.1);
  EXPECT_FALSE(ghost().isDead);
  EXPECT_TRUE(ghost().ghostStart);
  Advance(0.2);
  EXPECT_TRUE(ghost().isDead);
  EXPECT_FALSE(ghost().ghostStart);
  ASSERT_NE(ghost().driver, nullptr);
  EXPECT_EQ(ghost().driver->transform().parent(), nullptr);  // the rider is thrown off
  // The player still drives, so its rider keeps clear of its vehicle (the layers are shared).
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::Rider, LayerMask::Vehicle));
  // The ghost vehicle's parts fall loose and the rider falls in its lane.
  const Vec3 riderAt = gm->ghostTransform->transform().position();
  Advance(1);
  EXPECT_LT(gm->ghostTransform->transform().position().y, riderAt.y + 1.5f);
  EXPECT_NEAR(gm->ghostTransform->transform().position().x, riderAt.x, 0.05f);
}

struct BadFile {
  const char* name;
  std::function<Bytes(const Bytes& good)> content;
};

class GhostFileDamageTest : public GhostRaceTest, public testing::WithParamInterface<BadFile> {};

TEST_P(GhostFileDamageTest, IsNoGhostAndTheRaceRunsAsASingleRace) {
  RecordRun(1.0 / 60);
  const Bytes bad = GetParam().content(FileBytes());
  {
    std::ofstream out(GhostFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
  }
  log.Clear();
  RaceOnLevel0(RaceMode::Ghost);
  EXPECT_FALSE(gm->againstGhost);
  EXPECT_FALSE(Database::againstGhost);
  EXPECT_FALSE(Database::isBattle);
  EXPECT_TRUE(ghost().loadedGhostingData.empty());
  EXPECT_TRUE(log.Contains("is no recording"));
  EXPECT_EQ(FileBytes(), bad);  // left where it is, as it is
  Advance(GameManager::kCountdownSeconds + 0.05);
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  Advance(3);
  EXPECT_GT(gm->distancePlayer, 5);
  EXPECT_FALSE(ghost().isDead);
  EXPECT_LT(ghost().transform().position().y, -50);  // hidden, as in a Single race
}

Bytes AnotherRootClass(const Bytes&) {
  ObjectGraph graph;
  const std::uint32_t library = graph.AddLibrary(ghost_file::kGameLibrary);
  const std::uint32_t other = graph.AddClass({"PlayerData+Other", library, {{"coins", MemberType::Of(PrimitiveType::Int32)}}});
  graph.root = graph.Add(ClassObject{other, {std::int32_t{500}}});
  return SerializeGraph(graph).bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GhostFileDamageTest,
    testing::Values(BadFile{"Garbage", [](const Bytes& good) { return Bytes(good.size(), 0x5a); }},
                    BadFile{"Truncated", [](const Bytes& good) { return Bytes(good.begin(), good.begin() + good.size() / 2); }},
                    BadFile{"AnotherRootClass", AnotherRootClass},
                    BadFile{"Empty", [](const Bytes&) { return Bytes{}; }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GhostRaceTest, AGhostKeyWithoutItsFileIsNoGhost) {
  PlayerPrefs::SetInt("VehicleGhost0", 0);
  RaceOnLevel0(RaceMode::Ghost);
  EXPECT_FALSE(gm->againstGhost);
  EXPECT_FALSE(Database::isBattle);
  EXPECT_FALSE(std::filesystem::exists(GhostFile()));
}

}  // namespace
