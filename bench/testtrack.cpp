// A headless race on the test track: one vehicle (slot 0) driven by the smart bot for
// 60 s of game time at 60 frames per second, from a built scene (the scene build is
// not timed). Target: at least 200 times real time, i.e. at most 0.3 s per run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics_body.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "race/GameManager.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/TestTrackScene.h"
#include "vehicle/Motorcycle_Controller.h"

namespace {

constexpr double kGameSeconds = 60;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::filesystem::path BenchDataDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("torvique-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_TestTrackSmartBot(benchmark::State& state) {
  const auto dataDir = BenchDataDir();
  double distance = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      platform::EngineConfig config;
      config.dataDir = dataDir.string();
      platform::Engine engine(config);
      platform::ManualInput input;
      engine.SetInputSource(&input);
      RegisterGameScenes();
      platform::PlayerPrefs::SetInt("Car", 0);
      platform::SceneManager::LoadScene(kTestTrackSceneName);
      engine.LoadPendingScene();
      DriveBotSetup::Add(DriveBot::Mode::Smart);
      state.ResumeTiming();
      engine.RunFor(kGameSeconds, kFrameSeconds);
      state.PauseTiming();
      const GameManager* race = GameManager::instance();
      distance = race ? race->distancePlayer : -1;
      engine.DestroyAllObjects(true);
    }
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dataDir);
  state.counters["distance_m"] = distance;
  state.counters["x_realtime"] =
      benchmark::Counter(kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TestTrackSmartBot)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace
