// The game in a 1280x720 window as a player runs it, under a virtual X server with
// Mesa's software renderer, the smart bot racing World1:
// - at the 60 FPS cap for 12 s, the goals of a race a player sees: 60.0 frames per
//   second median, 95th percentile interval at most 16.8 ms, the longest at most 20 ms
//   (after the scene's first frame, whose interval holds its shader compiles),
//   at most 1.4 cores of processor time, at most 40 MiB of anonymous resident memory
//   (what the game allocates itself; the software GL stack's libraries are the rest of
//   the peak resident figure, which stays at most 150 MB);
// - with no frame cap for 60 s (at least 60 frames per second median, 95th percentile at
//   most 20 ms);
// - paused from its second second on and left on the pause panel for 30 s at the normal
//   cap (the share of one core it takes is reported).
// The figures come from the game's own `--stats` line; a missed goal fails the run and
// names the figure. bench/peer/race_side_by_side measures the same race beside the peer's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/goals.h"
#include "support/windowed_game.h"

namespace {

namespace fs = std::filesystem;
using bench_support::AtLeast;
using bench_support::AtMost;
using bench_support::Report;

nlohmann::json RunWindowed(const std::string& arguments) { return bench_support::RunWindowed(TORVIQUE_BINARY, arguments); }

void BM_WorldOneRaceAtTheCap(benchmark::State& state) {
  for (auto _ : state) {
    Report(state, RunWindowed("--scene World1 --car 0 --bot smart --seconds 12"),
           {"fpsMedian", "frameMsP95", "frameMsP99", "frameMsMax", "frameMsMaxAfterFirstFrame", "cpuShare", "anonResidentMB",
            "peakResidentMB"});
  }
  bench_support::CheckGoals(state, {AtLeast("fpsMedian", 59.95), AtMost("frameMsP95", 16.8), AtMost("frameMsMaxAfterFirstFrame", 20),
                                    AtMost("cpuShare", 1.4), AtMost("anonResidentMB", 40), AtMost("peakResidentMB", 150)});
}
BENCHMARK(BM_WorldOneRaceAtTheCap)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WorldOneRaceFrames(benchmark::State& state) {
  for (auto _ : state) {
    Report(state, RunWindowed("--scene World1 --car 0 --bot smart --seconds 60 --fps 0"),
           {"fpsMedian", "frameMsMedian", "frameMsP95", "peakResidentMB", "cpuShare"});
  }
  bench_support::CheckGoals(state, {AtLeast("fpsMedian", 60), AtMost("frameMsP95", 20)});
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
