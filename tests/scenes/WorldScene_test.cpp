// The five worlds: their files read strictly, their module libraries and sequences as
// the game needs them (enough distinct modules, at least 5 km, harder terrain further
// on, finish lines), every world built as a race scene, nothing collected at the start,
// a smart-bot run on World1, the pool over 5 km of every world, and the starter's tank
// against each world's fuel cans.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "controls/DriveBot.h"
#include "race/DeadTrigger.h"
#include "race/ObjectReference.h"
#include "race/race_test_scene.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/WorldScene.h"
#include "scenes/world_race_test.h"

using namespace platform;

namespace {

constexpr float kMinSequenceMetres = 5000;

WorldContent LoadWorld(int level) {
  const auto world = WorldContent::Load(WorldContent::File(level));
  EXPECT_TRUE(world.ok()) << world.error;
  return world.value;
}

TrackModuleContent LoadModule(const std::string& name) {
  const auto module = TrackModuleContent::Load(TrackModuleContent::File(name));
  EXPECT_TRUE(module.ok()) << module.error;
  return module.value;
}

bool HasItem(const TrackModuleContent& module, ModuleItem::Kind kind) {
  return std::any_of(module.items.begin(), module.items.end(), [&](const ModuleItem& i) { return i.kind == kind; });
}

// Metres climbed per metre driven over [from, to) of the sequence: a measure of how hard the terrain is.
float ClimbPerMetre(const std::vector<TrackModuleContent>& sequence, float from, float to) {
  float start = 0, climbed = 0;
  for (const TrackModuleContent& module : sequence) {
    const auto& points = module.terrain.points;
    for (std::size_t p = 1; p < points.size(); ++p) {
      const float z = start + points[p].x;
      if (z >= from && z < to) climbed += std::max(0.0f, points[p].y - points[p - 1].y);
    }
    start += module.terrain.endZ();
  }
  return climbed / (to - from);
}

TEST(WorldContentTest, EveryWorldHasALibraryOfModulesAndASequenceOfFiveKilometresGettingHarder) {
  int endAtFinish = 0;
  for (int level = 0; level < kWorldCount; ++level) {
    SCOPED_TRACE(WorldSceneName(level));
    const WorldContent world = LoadWorld(level);
    EXPECT_EQ(world.name, WorldSceneName(level));
    EXPECT_EQ(world.levelIdx, level);
    EXPECT_GE(std::set<std::string>(world.library.begin(), world.library.end()).size(), 12u);
    for (const std::string& name : world.library) {
      const TrackModuleContent module = LoadModule(name);
      EXPECT_GE(module.terrain.endZ(), 60) << name;
      EXPECT_LE(module.terrain.endZ(), 200) << name;
    }
    std::vector<TrackModuleContent> sequence;
    float metres = 0;
    for (const std::string& name : world.modul) {
      sequence.push_back(LoadModule(name));
      metres += sequence.back().terrain.endZ();
    }
    EXPECT_GE(metres, kMinSequenceMetres);
    EXPECT_GT(ClimbPerMetre(sequence, metres - 1000, metres), 1.3f * ClimbPerMetre(sequence, 0, 1000));
    endAtFinish += HasItem(sequence.back(), ModuleItem::Kind::Finish);
  }
  EXPECT_EQ(endAtFinish, kWorldCount) << "past the last module there is no ground";
}

class WorldFileTest : public EngineTest {
 protected:
  ContentLoad<WorldContent> LoadText(const std::string& library, const std::string& modul,
                                     const std::string& name = "World2") {
    const auto file = dataDir / "world.json";
    std::ofstream(file) << R"({"version": 1, "name": ")" << name << R"(", "levelIdx": 1,
        "theme": {"sky": "#102030", "horizon": "#a0b0c0", "fog": {"start": 40, "end": 300}, "dust": "#405060",
                  "backdrop": []}, "spawn": {"z": 3, "height": 1}, "folder": "world2",
        "library": [)" << library << R"(], "modul": [)" << modul << "]}";
    return WorldContent::Load(file);
  }
  static std::string Library(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + R"({"module": "m)" + std::to_string(i) + R"("})";
    return list;
  }
};

TEST_F(WorldFileTest, ReadsAGoodFileAndRefusesABadOneNamingTheField) {
  const std::string first = R"({"module": "m0"})";
  const auto good = LoadText(Library(12), first + ", " + first);
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.value.modul, (std::vector<std::string>{"world2/m0", "world2/m0"}));
  struct Case {
    ContentLoad<WorldContent> loaded;
    std::string message;
  };
  const Case cases[] = {
      {LoadText(Library(11), first), "world.json: library: must hold 12 to 64 entries"},
      {LoadText(Library(12) + ", " + first, first), "world.json: library: lists world2/m0 twice"},
      {LoadText(Library(12), R"({"module": "m12"})"), "world.json: modul: world2/m12 is not in the library"},
      {LoadText(Library(12), R"({"module": "m0", "times": 2})"), "modul[0].times: unknown key"},
      {LoadText(Library(12), first, "World3"), "world.json: name: must be World2"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.loaded.error.find(c.message), std::string::npos) << c.message << "\n got: " << c.loaded.error;
    EXPECT_TRUE(c.loaded.value.modul.empty()) << c.message;
  }
}

TEST_F(WorldRaceTest, EveryWorldBuildsARaceSceneOfItsLevelWithItsSequence) {
  for (int level = 0; level < kWorldCount; ++level) {
    SCOPED_TRACE(WorldSceneName(level));
    Load(level);
    EXPECT_EQ(gm->levelIdx, level);
    EXPECT_EQ(gm->modul.size(), LoadWorld(level).modul.size());
    EXPECT_NE(gm->terrainParticle, nullptr);
    const WorldTheme theme = LoadWorld(level).theme;
    const Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->backgroundColor, theme.sky);
    EXPECT_EQ(eye->horizonColor, theme.horizon);
    EXPECT_EQ(eye->fogEnd, theme.fogEnd);
    Step();
    EXPECT_EQ(gm->activeModul.size(), 2u) << "the first two modules are laid";
    engine.DestroyAllObjects(true);
  }
}

TEST_F(WorldRaceTest, TheSmartBotDrivesWorldOneLayingModulesAsItGoes) {
  Load(0);
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Smart), nullptr);
  Advance(GameManager::kCountdownSeconds + 20);
  EXPECT_FALSE(gm->isDead);
  EXPECT_GT(gm->distancePlayer, 100);
  EXPECT_GT(gm->modulCounter, 3);
}

// Every module opens with a line of coins on its lead-in; the spawn stands far enough
// before it that no vehicle, the longest included, picks one up standing at the start.
TEST_F(WorldRaceTest, NoVehicleCollectsAnythingBeforeItMoves) {
  for (int slot = 0; slot < Database::VEHICLE_COUNT; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    Load(0, slot);
    Advance(GameManager::kCountdownSeconds);
    EXPECT_EQ(gm->tally.coinsPicked, 0);
    EXPECT_EQ(gm->cash, 0);
    engine.DestroyAllObjects(true);
  }
}

// A long run on every world: the pool parks and reuses modules, so the live object
// count after 5 km is what it was after 1 km, with three modules laid throughout. The
// run is about recycling, not about surviving: the strongest set-up (slot 0 with every
// upgrade at the top level), the tank refilled every frame, drums and bark put away as
// their modules are laid and the rider unhurt by a fall, so the smart bot gets the
// whole way.
class WorldSoakTest : public WorldRaceTest, public testing::WithParamInterface<int> {
 protected:
  static constexpr int kTopUpgrade = 15;
  static constexpr float kWarmMetres = 1000, kFarMetres = 5000;

  static void UpgradeSlotZeroFully() {
    PlayerPrefs::SetInt("Unlocked0", 1);
    for (const char* stat : {"Engine0", "Suspension0", "Wheel0", "WheelDrive0", "Gas0"}) PlayerPrefs::SetInt(stat, kTopUpgrade);
  }

  // Drums and bark pieces would end or hold up the run; the modules are what counts.
  void PutObstaclesAway() {
    for (const auto& module : gm->activeModul) {
      for (Transform* child : module->transform().children()) {
        if (child->gameObject().CompareTag("Drum")) child->gameObject().SetActive(false);
      }
      if (const auto* reference = module->GetComponent<ObjectReference>()) {
        for (const auto& bark : reference->newBarks) {
          if (bark) bark->SetActive(false);
        }
      }
    }
  }

  // A trigger that has fired once never fires again.
  static void KeepTheRiderUnhurt() {
    for (DeadTrigger* trigger : FindObjectsOfType<DeadTrigger>()) trigger->isDead = true;
  }

  // Drives (refilling) until the distance reaches `metres` or the run ends.
  void DriveTo(float metres) {
    for (int frame = 0; frame < 60 * 900 && !gm->isDead && gm->distancePlayer < metres; ++frame) {
      gm->gas = gm->maxGas;
      PutObstaclesAway();
      KeepTheRiderUnhurt();
      Step();
    }
  }
};

TEST_P(WorldSoakTest, FiveKilometresKeepTheLiveObjectCountFlat) {
  UpgradeSlotZeroFully();
  Load(GetParam());
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Smart), nullptr);
  DriveTo(kWarmMetres);
  ASSERT_GE(gm->distancePlayer, kWarmMetres) << "lose state " << static_cast<int>(gm->loseState);
  EXPECT_EQ(gm->activeModul.size(), 3u);
  const auto warm = static_cast<double>(engine.objects().size());
  DriveTo(kFarMetres);
  ASSERT_GE(gm->distancePlayer, kFarMetres) << "lose state " << static_cast<int>(gm->loseState);
  EXPECT_EQ(gm->activeModul.size(), 3u);
  EXPECT_NEAR(static_cast<double>(engine.objects().size()), warm, 0.03 * warm);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldSoakTest, testing::Range(0, kWorldCount),
                         [](const auto& param) { return WorldSceneName(param.param); });

// The fuel balance of the worlds' content: the free starter with no upgrades is stopped
// by its tank, not by a crash, after a fair stretch; a world whose cans stand too close
// together (or too far apart) fails here. World1, the first world a player sees, keeps
// the tighter band.
struct FuelBand {
  int level;
  float minMetres, maxMetres;
  friend void PrintTo(const FuelBand& band, std::ostream* out) {
    *out << WorldSceneName(band.level) << ": " << band.minMetres << " to " << band.maxMetres << " m";
  }
};

class WorldFuelTest : public WorldRaceTest, public testing::WithParamInterface<FuelBand> {};

TEST_P(WorldFuelTest, TheStartersTankEndsItsRunWithinTheWorldsBand) {
  constexpr double kMaxGameSeconds = 600;
  Load(GetParam().level);
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Smart), nullptr);
  while (!gm->isDead && engine.clock().time < kMaxGameSeconds) Step();
  EXPECT_EQ(gm->loseState, GameManager::LoseState::Fuel) << "at " << gm->distancePlayer << " m";
  EXPECT_GE(gm->distancePlayer, GetParam().minMetres);
  EXPECT_LE(gm->distancePlayer, GetParam().maxMetres);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldFuelTest,
                         testing::Values(FuelBand{0, 500, 1500}, FuelBand{1, 500, 2000}, FuelBand{2, 500, 2000},
                                         FuelBand{3, 500, 2000}, FuelBand{4, 500, 2000}),
                         [](const auto& param) { return WorldSceneName(param.param.level); });

}  // namespace
