// Running the game binary in a 1280x720 window under a virtual X server and reading the
// figures of its `--stats` line, for the benchmarks that time the game as a player runs it.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace bench_support {

// A fresh folder of this process under the system's temporary folder.
inline std::filesystem::path ScratchDir(std::string_view label) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("torvique-" + std::string(label) + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs `binary arguments` windowed under xvfb-run with a data folder of its own and
// returns its last line parsed (discarded when it printed none). `environment` goes
// before the command, for example "LIBGL_ALWAYS_SOFTWARE=1 ".
inline nlohmann::json RunWindowed(const std::string& binary, const std::string& arguments,
                                  const std::string& environment = "") {
  const std::filesystem::path dir = ScratchDir("windowed");
  const std::string command = environment + "xvfb-run -a -s '-screen 0 1280x720x24' " + binary +
                              " --width 1280 --height 720 --stats --data-dir " + (dir / "data").string() + " " +
                              arguments + " 2>/dev/null";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) out = buffer.data();  // the last line
  if (pipe) ::pclose(pipe);
  std::filesystem::remove_all(dir);
  return nlohmann::json::parse(out, nullptr, false);
}

// Puts the named figures of a `--stats` line into the benchmark's counters.
inline void Report(benchmark::State& state, const nlohmann::json& stats, std::initializer_list<const char*> keys) {
  if (stats.is_discarded()) {
    state.SkipWithError("the game printed no stats (no X server or GL?)");
    return;
  }
  for (const char* key : keys) state.counters[key] = stats[key].get<double>();
}

// A figure's goal: the benchmark fails when the figure measured is above it.
struct Target {
  const char* key;
  double atMost;
};

// Fails the benchmark, naming the figure, when one of `measured` misses its target.
inline void CheckTargets(benchmark::State& state, const nlohmann::json& measured, std::initializer_list<Target> targets) {
  for (const Target& target : targets) {
    const double value = measured.value(target.key, 0.0);
    if (value <= target.atMost) continue;
    const std::string problem =
        std::string(target.key) + " " + std::to_string(value) + " is above its target " + std::to_string(target.atMost);
    state.SkipWithError(problem.c_str());
    return;
  }
}

}  // namespace bench_support
