// Sound as a real output device made it: OpenAL Soft's wave driver writes the mix to a
// WAV file, which these read back; and frames paced by the wall clock, as the device
// plays on its own clock.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wave_recording {

struct WaveFile {
  int sampleRate = 0;
  std::vector<float> samples;  // the first channel
  std::string problem;
};

// 16-bit PCM or 32-bit float, plain or extensible, any channel count.
WaveFile ReadWave(const std::filesystem::path& path);

// The loudest sample of the first channel; -1 when the file cannot be read.
float Peak(const std::filesystem::path& path);

// Runs frames paced by the wall clock for `seconds`, as a real-time run makes them.
void RunRealTime(platform::Engine& engine, double seconds);

}  // namespace wave_recording
