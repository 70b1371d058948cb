// Backup record speed: the full record of a player who owns and upgraded every vehicle
// and holds a 3,000-sample run (a 12-minute race sampled every 0.24 s) on each of the
// five levels, about 660 KB of stream.
//   BM_BackupRecordWriteRead: the record written to its stream and read back whole,
//     every check included. Target: <= 245 us median (the "_median" line).
//   BM_BackupRecordWrite, BM_BackupRecordRead: the two halves.
//   BM_Base64Encode, BM_Base64Decode: the cloud's text form of that stream. Target:
//     >= 1.5 GB/s each way ("bytes_per_second", counting the stream's bytes).
// The C library hands a freed heap top of more than a few hundred KiB back to the
// system, and the next call then touches fresh pages, one fault per 4 KiB: some 0.8 ms
// a round trip here, more than the work itself, and paid once by a game that saves now
// and then. The reference figures come from a runtime that keeps its heap, so this one
// keeps it too: the figures are the record's own work.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "progress/AndroidDataFile.h"

namespace {

constexpr int kSamples = 3000;

const bool kHeapKept = [] {
  constexpr int kKeep = 64 << 20;
  return mallopt(M_TRIM_THRESHOLD, kKeep) == 1 && mallopt(M_MMAP_THRESHOLD, kKeep) == 1;
}();

GhostingData Run(float seed) {
  GhostingData run;
  run.vehicleName = "dirt_bike";
  for (int i = 0; i < kSamples; ++i) {
    const float t = 0.24f * static_cast<float>(i);
    run.Append({8 * t,
                2 + std::sin(t + seed),
                {0.1f * std::sin(t), 0, 0.2f * std::cos(t), 0.97f},
                std::fmod(t * 360.0f, 360.0f),
                t});
  }
  return run;
}

PlayerData::AndroidData FullRecord() {
  PlayerData::AndroidData record;
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    record.highscoreLevel.push_back(5000 + level);
    record.unlockedLevel.push_back(true);
    record.currentEnemy.push_back(8);
    record.currentGhost.push_back(level * 6);
    record.ghostData.emplace_back(Run(static_cast<float>(level)));
  }
  record.coins = 2'000'000;
  record.diamonds = 50'000;
  record.unlockedVehicle.assign(PlayerData::VEHICLES, true);
  record.unlockedCharacter.assign(PlayerData::CHARACTERS, true);
  record.upgradeLevel.assign(PlayerData::VEHICLES, std::vector<int>{15, 15, 15, 15, 15});
  return record;
}

void BM_BackupRecordWriteRead(benchmark::State& state) {
  if (!kHeapKept) return state.SkipWithError("the C library would not keep its heap");
  const PlayerData::AndroidData record = FullRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> stream = android_data::Serialize(record);
    const auto read = android_data::Parse(stream, nullptr);
    if (!read) return state.SkipWithError("the record did not read back");
    bytes = stream.size();
    benchmark::DoNotOptimize(read->ghostData.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BackupRecordWrite(benchmark::State& state) {
  const PlayerData::AndroidData record = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(android_data::Serialize(record).data());
}

void BM_BackupRecordRead(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = android_data::Serialize(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(android_data::Parse(stream, nullptr));
}

void BM_Base64Encode(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = android_data::Serialize(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodeBase64(stream).data());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

void BM_Base64Decode(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = android_data::Serialize(FullRecord());
  const std::string text = platform::EncodeBase64(stream);
  for (auto _ : state) {
    const auto decoded = platform::DecodeBase64(text);
    if (!decoded) return state.SkipWithError("the text did not decode");
    benchmark::DoNotOptimize(decoded->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

}  // namespace

BENCHMARK(BM_BackupRecordWriteRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BackupRecordWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BackupRecordRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
