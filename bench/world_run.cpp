// A 5 km smart-bot run on World1, headless at 60 frames per game second, as the
// balance tools and the long tests run it (target: at least 200 game seconds per wall
// second, reported as the counter gameSecondsPerWallSecond). The strongest set-up (slot
// 0 with every upgrade at the top level, the tank refilled every frame) keeps the bot
// going the whole way, so every iteration lays and recycles some forty modules.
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

void UpgradeSlotZeroFully() {
  platform::PlayerPrefs::SetInt("Car", 0);
  platform::PlayerPrefs::SetInt("Unlocked0", 1);
  for (const char* stat : {"Engine0", "Suspension0", "Wheel0", "WheelDrive0", "Gas0"}) {
    platform::PlayerPrefs::SetInt(stat, kTopUpgrade);
  }
}

// One run from the scene load to 5 km; the game seconds it took, or a negative number
// when the run ended before.
double RunFiveKilometres(const std::filesystem::path& dataDir) {
  std::filesystem::remove_all(dataDir);  // every run starts from a fresh store
  platform::EngineConfig config;
  config.dataDir = dataDir.string();
  platform::Engine engine(config);
  platform::ManualInput input;
  engine.SetInputSource(&input);
  Database::dataLoaded = false;
  UpgradeSlotZeroFully();
  RegisterWorldScenes();
  platform::SceneManager::LoadScene(WorldSceneName(0));
  engine.LoadPendingScene();
  GameManager* race = GameManager::instance();
  if (!race || !DriveBotSetup::Add(DriveBot::Mode::Smart)) return -1;
  while (!race->isDead && race->distancePlayer < kRunMetres && engine.clock().time < kMaxGameSeconds) {
    race->gas = race->maxGas;
    engine.Frame(kFrameSeconds);
  }
  const double seconds = race->distancePlayer >= kRunMetres ? engine.clock().time : -1;
  engine.DestroyAllObjects(true);
  return seconds;
}

void BM_WorldOneFiveKilometres(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("torvique-bench-world-" + std::to_string(getpid()));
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

}  // namespace
