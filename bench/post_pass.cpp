// The colour filter's price: World3's race drawn at 1280x720 without multisampling, as
// a window on Mesa's llvmpipe draws it, frame after frame (simulation included), with the
// race cameras' saturation at 1 (the pass is skipped) and at the world's 0.8 (it runs). Needs a
// display: run as `xvfb-run -a build/bench/bench_post_pass`. Target: the filter adds at
// most 2 ms to a frame, and a frame with it stays under 16.7 ms (60 FPS).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "controls/CameraColorFilter.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "scenes/GameScenes.h"
#include "support/drawing_engine.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_World3Frame(benchmark::State& state) {
  const float saturation = static_cast<float>(state.range(0)) / 100.0f;
  std::string error;
  if (!bench_support::SharedWindow(kWidth, kHeight, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto dataDir = std::filesystem::temp_directory_path() / ("torvique-bench-post-" + std::to_string(getpid()));
  std::filesystem::create_directories(dataDir);
  {
    platform::Engine engine(bench_support::DrawingEngineConfig(dataDir, kWidth, kHeight));
    platform::ManualInput input;
    engine.SetInputSource(&input);
    if (!platform::StartGraphics(engine, {.offscreen = true, .samples = 0}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    RegisterGameScenes();
    platform::PlayerPrefs::SetInt("Car", 0);
    platform::SceneManager::LoadScene("World3");
    engine.LoadPendingScene();
    engine.RunFrames(120, kFrameSeconds);  // past the countdown and the fade
    for (auto* filter : platform::FindObjectsOfType<CameraColorFilter>(true)) filter->saturation = saturation;
    for (auto _ : state) engine.Frame(kFrameSeconds);
    std::string ignored;
    platform::SaveScreenshot(engine, (dataDir / "last.png").string(), ignored);  // waits for the last frame
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_World3Frame)->Arg(100)->Arg(80)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
