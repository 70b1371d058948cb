// The start of the game as a player meets it, at 1280x720 on Mesa's software renderer
// (LIBGL_ALWAYS_SOFTWARE=1) under a virtual X server; run as
// `xvfb-run -a build/bench/bench_launch` (the windowed runs start their own).
// - Windowed, from the game's own `--stats` line, medians of five launches: the time
//   from the process's launch to its first presented picture (the splash's colour,
//   target: at most 0.25 s), and to the splash's first drawn frame.
// - In this process, on a hidden window, in real time: from an engine with no scene to
//   the garage's first drawn frame through both splash stages, left alone and skipped
//   with a key in each stage as soon as a key can go down (the Boot stage's first
//   frame, the title's second). Left alone the stages should add only
//   their configured durations: `overheadSeconds` is what the run took beyond them.
// - The same skipped start with the desktop's game services on a cloud folder that
//   holds a save, against one without them: `servicesAddSeconds`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base64.h"
#include "platform/content_folder.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/local/local_services.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/window.h"
#include "progress/PlayerData.h"
#include "scenes/GameScenes.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/VehicleContent.h"
#include "support/drawing_engine.h"
#include "support/goals.h"
#include "support/windowed_game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench_support::Report;
using bench_support::ScratchDir;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSeedFrames = 600;  // frames the seeding waits for each answer of the services

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_LaunchToFirstSplashFrame(benchmark::State& state) {
  std::vector<double> firstPicture, firstSplashFrame;
  for (auto _ : state) {
    const nlohmann::json stats = bench_support::RunWindowed(TORVIQUE_BINARY, "--seconds 1", "LIBGL_ALWAYS_SOFTWARE=1 ");
    if (stats.is_discarded()) {
      state.SkipWithError("the game printed no stats (no X server or GL?)");
      return;
    }
    firstPicture.push_back(stats["firstFrameSeconds"].get<double>());
    firstSplashFrame.push_back(stats["firstSceneFrameSeconds"].get<double>());
  }
  const nlohmann::json medians = {{"firstFrameSeconds", Median(firstPicture)},
                                  {"firstSceneFrameSeconds", Median(firstSplashFrame)}};
  Report(state, medians, {"firstFrameSeconds", "firstSceneFrameSeconds"});
  bench_support::CheckGoals(state, {bench_support::AtMost("firstFrameSeconds", 0.25)});
}
BENCHMARK(BM_LaunchToFirstSplashFrame)->Iterations(5)->Unit(benchmark::kSecond);

// The hidden window draws on Mesa's software renderer, as the windowed runs do.
platform::Window* SharedWindow(std::string& error) {
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  return bench_support::SharedWindow(kWidth, kHeight, error);
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void InstallLocalServices(platform::Engine& engine, const fs::path& dataDir, const fs::path& cloudDir) {
  const platform::local::LocalServicesConfig config{dataDir.string(), cloudDir.string(),
                                                    (platform::ContentFolder() / "local_services.json").string()};
  engine.Get<platform::Services>().Install(platform::local::MakeLocalServices(engine, config));
}

// Leaves a cloud save of first-start progress in the folder, as a device that played
// before would, so the starts measured compare against one.
bool SeedCloudSave(const fs::path& cloudDir, std::string& error) {
  const fs::path dir = ScratchDir("launch-seed");
  bool stored = false;
  {
    platform::EngineConfig config;
    config.dataDir = dir.string();
    platform::Engine engine(config);
    InstallLocalServices(engine, dir, cloudDir);
    platform::ServicesKit& kit = engine.Get<platform::Services>().kit();
    bool synchronised = false;
    kit.synchronizeCompleted.Subscribe([&](bool success) { synchronised = success; });
    kit.Authenticate(false);
    for (int frame = 0; frame < kSeedFrames && !kit.Authenticated(); ++frame) engine.Frame(1.0 / 60.0);
    if (kit.Authenticated() && kit.SetString("PlayerData", platform::EncodeBase64(PlayerData::GetAndroidData()))) {
      kit.Synchronize();
      for (int frame = 0; frame < kSeedFrames && !synchronised; ++frame) engine.Frame(1.0 / 60.0);
    }
    stored = synchronised;
  }
  fs::remove_all(dir);
  if (!stored) error = "the local services kept no cloud save";
  return stored;
}

struct StartTimes {
  double firstSplashFrame = 0;  // seconds from the engine's creation
  double garageFrame = 0;       // to the end of the garage's first frame
};

// Runs frames in real time, as the game loop does, from "Boot" until the garage has
// drawn a frame; `skip`: a key goes down on the first frame of each stage.
// `cloudDir`: the local game services are installed as the launcher does, on that
// cloud folder; empty: the unavailable kit.
bool RunToGarage(bool skip, StartTimes& times, std::string& error, const fs::path& cloudDir = {}) {
  const fs::path dir = ScratchDir("launch");
  const Clock::time_point start = Clock::now();
  {
    platform::Engine engine(bench_support::DrawingEngineConfig(dir, kWidth, kHeight));
    platform::ManualInput input;
    engine.SetInputSource(&input);
    if (!platform::StartGraphics(engine, {.offscreen = true, .samples = 0}, error)) return false;
    if (!cloudDir.empty()) InstallLocalServices(engine, dir, cloudDir);
    RegisterGameScenes();
    platform::SceneManager::LoadScene(FirstSceneName());
    engine.LoadPendingScene();
    std::string pressedIn;
    bool held = false;  // a key goes down again only after a frame that saw it up
    Clock::time_point last = Clock::now();
    for (bool first = true; platform::SceneManager::GetActiveSceneName() != "Garage"; first = false) {
      const std::string scene = platform::SceneManager::GetActiveSceneName();
      if (held) {
        input.ReleaseKey(platform::KeyCode::Space);
        held = false;
      } else if (skip && scene != pressedIn) {
        input.PressKey(platform::KeyCode::Space);
        held = true;
        pressedIn = scene;
      }
      const Clock::time_point now = Clock::now();
      engine.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      if (first) times.firstSplashFrame = SecondsSince(start);
    }
    engine.Frame(std::chrono::duration<double>(Clock::now() - last).count());  // the garage's first frame
    times.garageFrame = SecondsSince(start);
  }
  fs::remove_all(dir);
  return true;
}

double ConfiguredSplashSeconds() {
  const auto content = SplashContent::Load(SplashContent::File(platform::ContentFolder()));
  const auto total = [](const SplashContent::StageTimes& t) { return t.in + t.on + t.out; };
  return content.ok() ? total(content.value.boot) + total(content.value.title) : 0;
}

void BM_LaunchToGarage(benchmark::State& state) {
  const bool skip = state.range(0) == 1;
  std::string error;
  if (!SharedWindow(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  StartTimes sum;
  for (auto _ : state) {
    StartTimes run;
    if (!RunToGarage(skip, run, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    sum.firstSplashFrame += run.firstSplashFrame;
    sum.garageFrame += run.garageFrame;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["firstSplashFrameSeconds"] = sum.firstSplashFrame / runs;
  state.counters["garageFrameSeconds"] = sum.garageFrame / runs;
  if (!skip) state.counters["overheadSeconds"] = sum.garageFrame / runs - ConfiguredSplashSeconds();
}
BENCHMARK(BM_LaunchToGarage)->ArgName("skipped")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

// What the game services add before the garage is drawn (target: at most 50 ms): the
// skipped start to the garage with and without the local services, interleaved so both
// see the same machine load. Every start with them signs in and synchronises against a
// cloud save.
void BM_LaunchToGarageWithCloud(benchmark::State& state) {
  std::string error;
  if (!SharedWindow(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const fs::path cloudDir = ScratchDir("launch-cloud");
  if (!SeedCloudSave(cloudDir, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> without, with;
  for (auto _ : state) {
    StartTimes plain, cloud;
    if (!RunToGarage(true, plain, error) || !RunToGarage(true, cloud, error, cloudDir)) {
      state.SkipWithError(error.c_str());
      break;
    }
    without.push_back(plain.garageFrame);
    with.push_back(cloud.garageFrame);
  }
  fs::remove_all(cloudDir);
  if (without.empty()) return;
  state.counters["garageFrameSeconds"] = Median(without);
  state.counters["withServicesGarageFrameSeconds"] = Median(with);
  state.counters["servicesAddSeconds"] = Median(with) - Median(without);
}
BENCHMARK(BM_LaunchToGarageWithCloud)->Iterations(9)->Unit(benchmark::kSecond);

}  // namespace
