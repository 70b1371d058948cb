// The game in a 1280x720 window as a player runs it, under a virtual X server with
// Mesa's software renderer: the smart bot races World1 for 60 s with no frame cap
// (targets: at least 60 frames per second median, 95th percentile at most 20 ms, peak
// resident memory at most 250 MB), then a race is paused from its second second on
// and left on the pause panel for 30 s at the normal cap (the share of one core it
// takes is reported). The time from launch to the first picture (target: under 1 s)
// is reported too. The figures come from the game's own `--stats` line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/windowed_game.h"

namespace {

namespace fs = std::filesystem;
using bench_support::Report;

nlohmann::json RunWindowed(const std::string& arguments) { return bench_support::RunWindowed(TORVIQUE_BINARY, arguments); }

void BM_WorldOneRaceFrames(benchmark::State& state) {
  for (auto _ : state) {
    Report(state, RunWindowed("--scene World1 --car 0 --bot smart --seconds 60 --fps 0"),
           {"fpsMedian", "frameMsMedian", "frameMsP95", "peakResidentMB", "cpuShare", "firstFrameSeconds", "anonResidentMB"});
  }
}
BENCHMARK(BM_WorldOneRaceFrames)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PausedRaceCpu(benchmark::State& state) {
  const fs::path script = fs::temp_directory_path() / ("torvique-pause-" + std::to_string(getpid()) + ".json");
  std::ofstream(script) << R"({"actions": [{"at": 2, "key": "Escape"}]})";
  for (auto _ : state) {
    Report(state, RunWindowed("--scene World1 --car 0 --bot smart --seconds 32 --script " + script.string()),
           {"stoppedSeconds", "cpuShareStopped", "peakResidentMB"});
  }
  fs::remove(script);
}
BENCHMARK(BM_PausedRaceCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
