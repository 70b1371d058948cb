// Ghost file speed: writing and then reading back the stream of a 3,000-sample ghost
// recording (a 12-minute run sampled every 0.24 s), the graph the ghost file holds.
// Target: write + read <= 40 us median (the "_median" line). The "bytes" counter is the
// stream's size and "KiB_per_minute" that size over the run's length (target <= 12).
//   BM_GhostWriteRead/3000: lists sized to their samples, as the game writes them;
//   BM_GhostWriteRead/4096: lists grown one sample at a time (capacity doubled up to
//   4,096), as the reference writer's program leaves them;
//   BM_GhostWrite, BM_GhostRead: the two halves of the first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/serializer.h"

using namespace platform;

namespace {

constexpr int kSamples = 3000;
constexpr float kSampleSeconds = 0.24f;
constexpr const char* kFloatList =
    "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr const char* kGhostLists[] = {"bodyPosX", "bodyPosY", "bodyRotX",  "bodyRotY",
                                       "bodyRotZ", "bodyRotW", "wheelRotZ", "time"};

// A plausible value of list `list` at sample `i`: a rolling, pitching run along z.
float Sample(int list, int i) {
  const float t = static_cast<float>(i) * kSampleSeconds;
  switch (list) {
    case 0: return 8.0f * t;
    case 1: return 2.0f + std::sin(t * 0.3f);
    case 5: return std::cos(t * 0.1f);
    case 6: return std::fmod(t * 360.0f, 360.0f);
    case 7: return t;
    default: return 0.1f * std::sin(t + static_cast<float>(list));
  }
}

ObjectGraph GhostRecording(std::size_t capacity) {
  ObjectGraph graph;
  const std::uint32_t library = graph.AddLibrary("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  ClassInfo ghostClass{"Ghost+GhostingData", library, {{"vehicleName", MemberType::Text()}}};
  for (const char* list : kGhostLists) ghostClass.members.push_back({list, MemberType::SystemClass(kFloatList)});
  const std::uint32_t ghost = graph.AddClass(std::move(ghostClass));
  const std::uint32_t list = graph.AddClass({kFloatList,
                                             std::nullopt,
                                             {{"_items", MemberType::ArrayOf(PrimitiveType::Single)},
                                              {"_size", MemberType::Of(PrimitiveType::Int32)},
                                              {"_version", MemberType::Of(PrimitiveType::Int32)}}});
  ClassObject root{ghost, {graph.Add(std::string("dirt_bike"))}};
  for (int l = 0; l < static_cast<int>(std::size(kGhostLists)); ++l) {
    std::vector<float> items(capacity, 0.0f);
    for (int i = 0; i < kSamples; ++i) items[static_cast<std::size_t>(i)] = Sample(l, i);
    const ObjectRef array = graph.Add(std::move(items));
    root.members.emplace_back(graph.Add(ClassObject{list, {array, kSamples, kSamples}}));
  }
  graph.root = graph.Add(std::move(root));
  return graph;
}

void BM_GhostWriteRead(benchmark::State& state) {
  const ObjectGraph recording = GhostRecording(static_cast<std::size_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const SerializeResult written = SerializeGraph(recording);
    const DeserializeResult read = DeserializeGraph(written.bytes);
    if (!written.ok() || !read.ok()) return state.SkipWithError("the recording did not round-trip");
    bytes = written.bytes.size();
    benchmark::DoNotOptimize(read.graph.objects.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["KiB_per_minute"] = static_cast<double>(bytes) / 1024 / (kSamples * kSampleSeconds / 60);
}

void BM_GhostWrite(benchmark::State& state) {
  const ObjectGraph recording = GhostRecording(kSamples);
  for (auto _ : state) benchmark::DoNotOptimize(SerializeGraph(recording).bytes.data());
}

void BM_GhostRead(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = SerializeGraph(GhostRecording(kSamples)).bytes;
  for (auto _ : state) benchmark::DoNotOptimize(DeserializeGraph(stream).graph.objects.data());
}

}  // namespace

BENCHMARK(BM_GhostWriteRead)->Arg(kSamples)->Arg(4096)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GhostWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GhostRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
