// Start-up sound synthesis: every clip of the game's sound bank made from its recipe,
// as the launcher does once before the first scene when a sound device is open.
// Target: well under 200 ms of start-up (BM_StartUpSoundBank, wall time). The
// single-threaded total is reported too; "audio_seconds" is how much sound that is.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio_synth.h"
#include "platform/content_folder.h"
#include "scenes/SoundBank.h"

namespace {

void BM_SynthesiseWholeBank(benchmark::State& state) {
  const ContentLoad<SoundBank> bank = SoundBank::Load(platform::ContentFolder() / "sounds" / "sounds.json");
  if (!bank.ok()) {
    state.SkipWithError(bank.error.c_str());
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (std::string_view name : kGameClips) {
      const std::vector<float> samples = platform::Synthesise(*bank.value.Recipe(name));
      benchmark::DoNotOptimize(samples.data());
      seconds += static_cast<double>(samples.size()) / platform::kSynthRate;
    }
  }
  state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseWholeBank)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What start-up pays: reading the bank and making all its clips, side by side.
void BM_StartUpSoundBank(benchmark::State& state) {
  const auto file = platform::ContentFolder() / "sounds" / "sounds.json";
  for (auto _ : state) {
    const ContentLoad<SoundBank> bank = SoundBank::Load(file);
    if (!bank.ok()) {
      state.SkipWithError(bank.error.c_str());
      return;
    }
    bank.value.Synthesise();
    benchmark::DoNotOptimize(bank.value.Clip("music")->samples.data());
  }
}
BENCHMARK(BM_StartUpSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The largest single recipe, the 32 s music loop.
void BM_SynthesiseMusic(benchmark::State& state) {
  const ContentLoad<SoundBank> bank = SoundBank::Load(platform::ContentFolder() / "sounds" / "sounds.json");
  if (!bank.ok()) {
    state.SkipWithError(bank.error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform::Synthesise(*bank.value.Recipe("music")).data());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace
