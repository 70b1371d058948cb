// A few anchor points of the progression, raced by the smart bot through the real world
// scenes over several seeds, so that a content change that breaks the curve fails here:
// the starter ends World1 by running dry after a first race of sensible length, a
// late vehicle with a mid-way build goes a known way on the last world, and on every
// world the build a player has when the world opens (as tools/balance's economy model
// has it) beats a rival tier of that world's ladder. The bands are wide: the physics is
// chaotic from seed to seed, and the balance report, not this test, measures the curve.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "controls/DriveBot.h"
#include "ghost/GhostFile.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "race/EnemyManager.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/world_race_test.h"
#include "vehicle/UpgradeManager.h"

using namespace platform;

namespace {

constexpr double kMaxRaceSeconds = 900;  // the sweep's cut; every anchor race ends well before
constexpr std::uint32_t kSeeds[] = {1, 2};
constexpr float kNoTop = std::numeric_limits<float>::max();

struct RaceBuild {
  int world;  // 1..5
  int slot;
  int level;  // every upgrade at this level
};

class ProgressionAnchorTest : public WorldRaceTest {
 protected:
  // Races `build` with `seed` until the race ends or `far` metres are behind it.
  void Race(const RaceBuild& build, std::uint32_t seed, float far) {
    engine.DestroyAllObjects(true);
    Database::dataLoaded = false;
    Random::InitState(seed);
    PlayerPrefs::SetInt("Unlocked" + std::to_string(build.slot), 1);
    for (std::string_view key : UpgradeManager::kSlotKeys) {
      PlayerPrefs::SetInt(std::string(key) + std::to_string(build.slot), build.level);
    }
    Load(build.world - 1, build.slot);
    ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Smart), nullptr);
    for (double t = 0; t < kMaxRaceSeconds && !gm->isFinish && gm->distancePlayer <= far; t += 1.0 / 60) Step();
  }
};

// A run that is still going at `maxMetres` has passed the band's top: the race stops
// there, so an anchor with no top is only raced up to its floor.
struct BandAnchor {
  const char* name;
  RaceBuild build;
  float minMetres, maxMetres;  // every seed gets past minMetres and ends before maxMetres
  bool endsByFuel;             // and with an empty tank
};

class ProgressionBandTest : public ProgressionAnchorTest, public testing::WithParamInterface<BandAnchor> {};

TEST_P(ProgressionBandTest, EverySeedLandsInTheBand) {
  const BandAnchor& anchor = GetParam();
  const bool hasTop = anchor.maxMetres < kNoTop;
  for (std::uint32_t seed : kSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(Race(anchor.build, seed, hasTop ? anchor.maxMetres : anchor.minMetres));
    EXPECT_GT(gm->distancePlayer, anchor.minMetres);
    if (!hasTop) continue;
    ASSERT_TRUE(gm->isFinish) << "still racing at " << gm->distancePlayer << " m";
    EXPECT_LE(gm->distancePlayer, anchor.maxMetres);
    if (anchor.endsByFuel) {
      EXPECT_EQ(gm->loseState, GameManager::LoseState::Fuel) << gm->distancePlayer << " m";
    }
  }
}

// Slot 23 at level 10 goes 3.9 km on World5 with some seeds and reaches the finish
// (5.7 km) with others: only a floor is kept, 40 % under the shorter runs.
const BandAnchor kBands[] = {
    {"StarterEndsWorld1ByFuel", {1, 0, 0}, 500, 1500, true},
    {"Slot23Level10OnWorld5", {5, 23, 10}, 2300, kNoTop, false},
};

INSTANTIATE_TEST_SUITE_P(Anchors, ProgressionBandTest, testing::ValuesIn(kBands),
                         [](const testing::TestParamInfo<BandAnchor>& entry) { return std::string(entry.param.name); });

struct RivalAnchor {
  const char* name;
  RaceBuild build;  // the best build the economy model owns as the world opens (levels rounded down)
  // A tier of the world's ladder that the build passes by a wide margin today (the
  // report shows it passes more); a low one keeps the races short.
  int tier;
};

class ProgressionRivalTest : public ProgressionAnchorTest, public testing::WithParamInterface<RivalAnchor> {
 protected:
  static float RivalMetres(int world, int tier) {
    std::string error;
    const auto run = ghost_file::Load(EnemyManager::RecordingPath(world - 1, tier).string(), &error);
    EXPECT_TRUE(run && !run->empty()) << error;
    return run && !run->empty() ? run->bodyPosX.back() : 0;
  }
};

// Passing the point where the rival's run ended beats it; the race stops there. The
// bot's runs are chaotic (the same build on World4 crashes at 150 m after one earlier
// race and drives 1.7 km after another), so the rival is beatable when one of the
// seeds' races gets past it.
TEST_P(ProgressionRivalTest, TheEntryBuildGetsPastTheRival) {
  const RivalAnchor& anchor = GetParam();
  const float rivalMetres = RivalMetres(anchor.build.world, anchor.tier);
  ASSERT_GT(rivalMetres, 0);
  std::string reached;
  for (std::uint32_t seed : kSeeds) {
    ASSERT_NO_FATAL_FAILURE(Race(anchor.build, seed, rivalMetres));
    if (gm->distancePlayer > rivalMetres) return;
    reached += " seed " + std::to_string(seed) + ": " + std::to_string(gm->distancePlayer) + " m;";
  }
  ADD_FAILURE() << "tier " << anchor.tier << " (" << rivalMetres << " m) is beaten by no seed:" << reached;
}

const RivalAnchor kRivals[] = {
    {"World1", {1, 0, 0}, 0},
    {"World2", {2, 0, 9}, 0},
    {"World3", {3, 0, 12}, 1},
    {"World4", {4, 0, 14}, 0},
    {"World5", {5, 0, 14}, 1},
};

INSTANTIATE_TEST_SUITE_P(Anchors, ProgressionRivalTest, testing::ValuesIn(kRivals),
                         [](const testing::TestParamInfo<RivalAnchor>& entry) { return std::string(entry.param.name); });

}  // namespace
