/*
 * Reduces spans of samples to single numbers or to a list of runs, without changing or keeping
 * them. DominantHz builds one window and passes it to PeakBetween twice, which asks PowerAt for
 * the strength of each candidate frequency. SoundRuns splits its input into short windows and
 * judges each by Rms.
 */
#include "support/SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace signal_analysis {

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float ZeroCrossingHz(std::span<const float> samples, int sampleRate) {
  int crossings = 0;
  // Counting only the upward direction gives one crossing per cycle: 440 crossings in 24000
  // samples at 48000 Hz make 880 Hz. The span must not be empty, as its size is the divisor.
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
  return static_cast<float>(crossings) * static_cast<float>(sampleRate) / static_cast<float>(samples.size());
}

namespace {

// A DFT at one frequency: each windowed sample is multiplied by a unit phasor that turns by -omega
// per sample, so `hz` need not fall on an FFT bin.
double PowerAt(std::span<const float> samples, const std::vector<double>& window, int sampleRate, double hz) {
  const double omega = 2 * std::numbers::pi * hz / sampleRate;
  std::complex<double> sum{0, 0};
  const std::complex<double> step = std::polar(1.0, -omega);
  std::complex<double> turn{1, 0};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += turn * (samples[i] * window[i]);
    turn *= step;
  }
  return std::norm(sum);
}

double PeakBetween(std::span<const float> samples, const std::vector<double>& window, int sampleRate, double low,
                   double high, double step) {
  double best = low, bestPower = -1;
  for (double hz = low; hz <= high; hz += step) {
    const double power = PowerAt(samples, window, sampleRate, hz);
    if (power > bestPower) {
      bestPower = power;
      best = hz;
    }
  }
  return best;
}

}  // namespace

float DominantHz(std::span<const float> samples, int sampleRate, float lowHz, float highHz) {
  // Every candidate frequency walks all the samples, so the cap bounds the cost; 16384 samples are
  // about 0.34 s at 48000 Hz.
  samples = samples.first(std::min<std::size_t>(samples.size(), 16384));
  std::vector<double> window(samples.size());
  for (std::size_t i = 0; i < window.size(); ++i) {
    window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(window.size()));
  }
  const double coarse = PeakBetween(samples, window, sampleRate, lowHz, highHz, 10);
  // The fine pass covers one coarse step to either side, but never starts below `lowHz`: a coarse
  // peak at 440 is searched again from 430 to 450.
  return static_cast<float>(PeakBetween(samples, window, sampleRate, std::max<double>(lowHz, coarse - 10), coarse + 10, 1));
}

float LargestStep(std::span<const float> samples) {
  float largest = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest;
}

std::vector<Run> SoundRuns(std::span<const float> samples, int sampleRate, float threshold, float gapSeconds) {
  const std::size_t window = static_cast<std::size_t>(sampleRate / 100);
  const std::size_t gapWindows = static_cast<std::size_t>(std::ceil(gapSeconds * 100));
  std::vector<Run> runs;
  // Starting as if a full gap had passed lets the first loud window open a run. With a gap of 0.25
  // s, 25 quiet windows split two runs and 24 leave them joined.
  std::size_t quiet = gapWindows;
  for (std::size_t start = 0; start + window <= samples.size(); start += window) {
    if (Rms(samples.subspan(start, window)) < threshold) {
      ++quiet;
      continue;
    }
    if (quiet >= gapWindows || runs.empty()) runs.push_back({start, start + window});
    runs.back().end = start + window;
    quiet = 0;
  }
  return runs;
}

}  // namespace signal_analysis
