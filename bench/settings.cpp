// Settings store speed: one write-through set and one get, on a real file.
// Targets: set <= 50 us median, get <= 5 us median. Each repetition reports the median of
// its single-call timings as "median_us"; the aggregate line takes the median of those.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder in the system's temporary folder, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "torvique-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  bool valid() const { return !path_.empty(); }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Times every call of `operation` on its own and reports the median of them.
template <class Operation>
void MeasureEachCall(benchmark::State& state, Operation operation) {
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_SettingsSetInt(benchmark::State& state) {
  TemporaryFolder folder;
  if (!folder.valid()) return state.SkipWithError("no temporary folder");
  platform::SettingsStore store(folder.File("settings.sqlite3"));
  int coins = 0;
  MeasureEachCall(state, [&] { store.SetInt("Coins", ++coins); });
}

void BM_SettingsGetInt(benchmark::State& state) {
  TemporaryFolder folder;
  if (!folder.valid()) return state.SkipWithError("no temporary folder");
  platform::SettingsStore store(folder.File("settings.sqlite3"));
  store.SetInt("Coins", 1200);
  MeasureEachCall(state, [&] { benchmark::DoNotOptimize(store.GetInt("Coins")); });
}

}  // namespace

BENCHMARK(BM_SettingsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsGetInt)->Repetitions(5)->ReportAggregatesOnly(true);
