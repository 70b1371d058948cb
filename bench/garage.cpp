// The garage as a player meets it, at 1280x720 on Mesa's software renderer
// (LIBGL_ALWAYS_SOFTWARE=1) under a virtual X server; run as
// `xvfb-run -a build/bench/bench_garage` (the windowed runs start their own).
// - Windowed, from the game's own `--stats` line: the time from launch to the first
//   drawn garage frame (target: at most 0.4 s), and the share of one core the idle garage
//   takes from its 2nd to its 12th second at the normal cap, nothing moving but the
//   turntable's drift (target: at most 15 %; the CPU of a 2 s run is taken off a 12 s one),
//   and the same with the options screen open (target: at most 10 %).
// - In this process, on a hidden window: a garage frame with the view turning (every
//   frame drawn), its 95th percentile (target: at most 16.7 ms).
// - Headless, in this process: the load of the garage (scene build and first frame), of
//   a race started from it and of the garage again after the race (target: at most
//   0.3 s each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "garage/GarageManager.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "race/Database.h"
#include "scenes/GameScenes.h"
#include "support/drawing_engine.h"
#include "support/windowed_game.h"

namespace {

namespace fs = std::filesystem;

using bench_support::Report;
using bench_support::ScratchDir;

// The game on Mesa's software renderer, as the garage's targets are set for.
nlohmann::json RunWindowed(const std::string& arguments) {
  return bench_support::RunWindowed(TORVIQUE_BINARY, arguments, "LIBGL_ALWAYS_SOFTWARE=1 ");
}

void BM_GarageLaunchToFirstFrame(benchmark::State& state) {
  for (auto _ : state) Report(state, RunWindowed("--scene Garage --seconds 1"), {"firstFrameSeconds"});
}
BENCHMARK(BM_GarageLaunchToFirstFrame)->Iterations(5)->Unit(benchmark::kSecond);

double CpuSeconds(const nlohmann::json& stats) {
  return stats["cpuShare"].get<double>() * stats["wallSeconds"].get<double>();
}

// The share of one core the garage takes from its 2nd to its 12th second, started with
// these extra arguments.
void MeasureIdleCpu(benchmark::State& state, const std::string& arguments) {
  for (auto _ : state) {
    const nlohmann::json first = RunWindowed("--scene Garage --seconds 2" + arguments);
    const nlohmann::json whole = RunWindowed("--scene Garage --seconds 12" + arguments);
    if (first.is_discarded() || whole.is_discarded()) {
      state.SkipWithError("the game printed no stats (no X server or GL?)");
      return;
    }
    const double wall = whole["wallSeconds"].get<double>() - first["wallSeconds"].get<double>();
    state.counters["idleCoreShare"] = (CpuSeconds(whole) - CpuSeconds(first)) / wall;
    state.counters["idleFramesDrawn"] = whole["framesDrawn"].get<double>() - first["framesDrawn"].get<double>();
  }
}

void BM_IdleGarageCpu(benchmark::State& state) { MeasureIdleCpu(state, ""); }
BENCHMARK(BM_IdleGarageCpu)->Iterations(3)->Unit(benchmark::kSecond);

// The options screen open over the garage (target: at most 10 % of one core).
void BM_IdleOptionsScreenCpu(benchmark::State& state) {
  MeasureIdleCpu(state, " --script " TORVIQUE_SOURCE_DIR "/tools/screenshots/options.json");
}
BENCHMARK(BM_IdleOptionsScreenCpu)->Iterations(3)->Unit(benchmark::kSecond);

constexpr int kWidth = 1280, kHeight = 720;

void BM_GarageFrame(benchmark::State& state) {
  std::string error;
  if (!bench_support::SharedWindow(kWidth, kHeight, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const fs::path dir = ScratchDir("garage-frame");
  std::vector<double> frameMs;
  {
    platform::Engine engine(bench_support::DrawingEngineConfig(dir, kWidth, kHeight));
    platform::ManualInput input;
    engine.SetInputSource(&input);
    if (!platform::StartGraphics(engine, {.offscreen = true, .samples = 0}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    RegisterGameScenes();
    platform::SceneManager::LoadScene("Garage");
    engine.LoadPendingScene();
    engine.RunFrames(60, 1.0 / 60.0);
    GarageManager* garage = GarageManager::Instance();
    for (auto _ : state) {
      garage->vx = 46;  // the view keeps turning: nothing of the picture stays the same
      const auto start = std::chrono::steady_clock::now();
      engine.Frame(1.0 / 60.0);
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::string ignored;
    platform::SaveScreenshot(engine, (dir / "last.png").string(), ignored);  // waits for the last frame
  }
  fs::remove_all(dir);
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["frameMsMedian"] = frameMs[frameMs.size() / 2];
  state.counters["frameMsP95"] = frameMs[frameMs.size() * 95 / 100];
}
BENCHMARK(BM_GarageFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

// One headless engine that goes garage -> race -> garage, timing each load: the scene
// build at the end of a frame and the new scene's first frame.
class RoundTrip {
 public:
  RoundTrip() : dir_(ScratchDir("garage-trip")), engine_(Config(dir_)) { RegisterGameScenes(); }
  ~RoundTrip() { fs::remove_all(dir_); }

  double Load(std::string_view scene) {
    const auto start = std::chrono::steady_clock::now();
    platform::SceneManager::LoadScene(scene);
    engine_.Frame(kFrameSeconds);  // the load happens at the end of this frame
    engine_.Frame(kFrameSeconds);  // the new scene's first frame
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static platform::EngineConfig Config(const fs::path& dir) {
    platform::EngineConfig config;
    config.dataDir = dir.string();
    return config;
  }
  fs::path dir_;
  platform::Engine engine_;
};

void BM_GarageRaceGarageLoads(benchmark::State& state) {
  RoundTrip trip;
  trip.Load("Garage");  // content read and sound bank made once, as at launch
  double garage = 0, race = 0, back = 0;
  for (auto _ : state) {
    Database::isReturned = false;
    garage += trip.Load("Garage");
    race += trip.Load("World1");
    Database::isReturned = true;
    back += trip.Load("Garage");
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["garageLoadMs"] = garage / runs * 1e3;
  state.counters["raceLoadMs"] = race / runs * 1e3;
  state.counters["garageAgainMs"] = back / runs * 1e3;
}
BENCHMARK(BM_GarageRaceGarageLoads)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
