// Smart-bot runs on World1, headless at 60 frames per game second, as the balance tools
// and the long tests run them.
//
// A 5 km run (target: at least 500 game seconds per wall second, reported as the
// counter gameSecondsPerWallSecond). The strongest set-up (slot 0 with every upgrade at
// the top level, the tank refilled every frame) keeps the bot going the whole way, so
// every iteration lays and recycles some forty modules.
//
// The first 90 s of a race as `--headless --scene World1 --bot smart --seconds 90`
// plays it, with no upgrades (targets, as the counter timesRealTime: at least 500 for
// the starter in slot 0, at least 400 for the heavy truck in slot 19).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "controls/DriveBot.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/WorldScene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kRunMetres = 5000;
constexpr double kMaxGameSeconds = 900;
constexpr int kTopUpgrade = 15;
constexpr double kOpeningSeconds = 90;

void UpgradeSlotZeroFully() {
  platform::PlayerPrefs::SetInt("Car", 0);
  platform::PlayerPrefs::SetInt("Unlocked0", 1);
  for (const char* stat : {"Engine0", "Suspension0", "Wheel0", "WheelDrive0", "Gas0"}) {
    platform::PlayerPrefs::SetInt(stat, kTopUpgrade);
  }
}

std::filesystem::path ScratchFolder() {
  return std::filesystem::temp_directory_path() / ("torvique-bench-world-" + std::to_string(getpid()));
}

// An engine on a fresh store in dataDir, whose settings `prepare` writes before World1
// loads.
struct WorldRun {
  template <class Prepare>
  WorldRun(const std::filesystem::path& dataDir, Prepare prepare) : engine(ConfigFor(dataDir)) {
    engine.SetInputSource(&input);
    Database::dataLoaded = false;
    prepare();
    RegisterWorldScenes();
    platform::SceneManager::LoadScene(WorldSceneName(0));
    engine.LoadPendingScene();
    race = GameManager::instance();
    if (race && !DriveBotSetup::Add(DriveBot::Mode::Smart)) race = nullptr;
  }
  ~WorldRun() { engine.DestroyAllObjects(true); }
  WorldRun(const WorldRun&) = delete;
  WorldRun& operator=(const WorldRun&) = delete;

  static platform::EngineConfig ConfigFor(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);  // every run starts from a fresh store
    platform::EngineConfig config;
    config.dataDir = dataDir.string();
    return config;
  }

  platform::Engine engine;
  platform::ManualInput input;
  GameManager* race = nullptr;  // null when the race or its bot did not start
};

// One run from the scene load to 5 km; the game seconds it took, or a negative number
// when the run ended before.
double RunFiveKilometres(const std::filesystem::path& dataDir) {
  WorldRun run(dataDir, UpgradeSlotZeroFully);
  platform::Engine& engine = run.engine;
  GameManager* race = run.race;
  if (!race) return -1;
  while (!race->isDead && race->distancePlayer < kRunMetres && engine.clock().time < kMaxGameSeconds) {
    race->gas = race->maxGas;
    engine.Frame(kFrameSeconds);
  }
  return race->distancePlayer >= kRunMetres ? engine.clock().time : -1;
}

// The wall seconds the first 90 s of a race in `slot` take after the scene has loaded,
// as the game's headless run times them, whatever happens in them; negative when the
// race did not start.
double TimeOpening(const std::filesystem::path& dataDir, int slot) {
  WorldRun run(dataDir, [slot] { platform::PlayerPrefs::SetInt("Car", slot); });
  if (!run.race) return -1;
  const auto start = std::chrono::steady_clock::now();
  while (run.engine.clock().unscaledTime < kOpeningSeconds - 1e-9) run.engine.Frame(kFrameSeconds);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WorldOneFiveKilometres(benchmark::State& state) {
  const auto dataDir = ScratchFolder();
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double run = RunFiveKilometres(dataDir);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run < 0) {
      state.SkipWithError("the run ended before 5 km");
      std::filesystem::remove_all(dataDir);
      return;
    }
    gameSeconds += run;
  }
  std::filesystem::remove_all(dataDir);
  state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
  state.counters["gameSecondsPerRun"] = gameSeconds / static_cast<double>(state.iterations());
}

BENCHMARK(BM_WorldOneFiveKilometres)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// state.range(0): the vehicle's slot.
void BM_WorldOneOpening(benchmark::State& state) {
  const auto dataDir = ScratchFolder();
  const int slot = static_cast<int>(state.range(0));
  double wallSeconds = 0;
  for (auto _ : state) {
    const double run = TimeOpening(dataDir, slot);
    if (run < 0) {
      state.SkipWithError("the race did not start");
      break;
    }
    wallSeconds += run;
  }
  std::filesystem::remove_all(dataDir);
  if (wallSeconds > 0) {
    state.counters["timesRealTime"] = kOpeningSeconds * static_cast<double>(state.iterations()) / wallSeconds;
  }
}

BENCHMARK(BM_WorldOneOpening)->ArgName("slot")->Arg(0)->Arg(19)->Unit(benchmark::kSecond)->Iterations(5)->UseRealTime();

}  // namespace
