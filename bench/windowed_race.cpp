// The game in a 1280x720 window as a player runs it, under a virtual X server with
// Mesa's software renderer: the smart bot races World1 for 60 s with no frame cap
// (targets: at least 60 frames per second median, 95th percentile at most 20 ms, peak
// resident memory at most 250 MB), then a race is paused from its second second on
// and left on the pause panel for 30 s at the normal cap (the share of one core it
// takes is reported). The time from launch to the first picture (target: under 1 s)
// is reported too. The figures come from the game's own `--stats` line.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path ScratchDir() {
  const fs::path dir = fs::temp_directory_path() / ("torvique-windowed-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

// Runs the game windowed under xvfb-run and returns its `--stats` line.
nlohmann::json RunWindowed(const std::string& arguments) {
  const fs::path dir = ScratchDir();
  const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(TORVIQUE_BINARY) +
                              " --width 1280 --height 720 --stats --data-dir " + (dir / "data").string() + " " +
                              arguments + " 2>/dev/null";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) out = buffer.data();  // the last line
  if (pipe) ::pclose(pipe);
  fs::remove_all(dir);
  return nlohmann::json::parse(out, nullptr, false);
}

void Report(benchmark::State& state, const nlohmann::json& stats, std::initializer_list<const char*> keys) {
  if (stats.is_discarded()) {
    state.SkipWithError("the game printed no stats (no X server or GL?)");
    return;
  }
  for (const char* key : keys) state.counters[key] = stats[key].get<double>();
}

void BM_WorldOneRaceFrames(benchmark::State& state) {
  for (auto _ : state) {
    Report(state, RunWindowed("--scene World1 --car 0 --bot smart --seconds 60 --fps 0"),
           {"fpsMedian", "frameMsMedian", "frameMsP95", "peakResidentMB", "cpuShare", "firstFrameSeconds"});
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
