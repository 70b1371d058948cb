#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Measurements of mono sample runs, for tests that listen by numbers.
namespace signal_analysis {

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);
// Frequency from the rate of upward zero crossings; good for one clean tone.
float ZeroCrossingHz(std::span<const float> samples, int sampleRate);
// The strongest frequency between `lowHz` and `highHz` (Hann-windowed DFT, 1 Hz steps
// around the coarse peak).
float DominantHz(std::span<const float> samples, int sampleRate, float lowHz, float highHz);
// The largest jump between neighbouring samples.
float LargestStep(std::span<const float> samples);

// Runs of sound separated by at least `gapSeconds` of silence (RMS of 10 ms windows
// below `threshold`), as [first, end) sample indexes.
struct Run {
  std::size_t first = 0, end = 0;
};
std::vector<Run> SoundRuns(std::span<const float> samples, int sampleRate, float threshold, float gapSeconds);

}  // namespace signal_analysis
