#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/time.h"

namespace {

constexpr double kMemorySampleSeconds = 1;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

double SecondsBetween(FrameStats::TimePoint from, FrameStats::TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}

// The value below which `share` of the sorted samples lie.
double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

// The longest of the samples from `first` on.
double Longest(const std::vector<double>& samples, std::size_t first = 0) {
  return samples.size() <= first ? 0 : *std::max_element(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end());
}

// The intervals before the scene's first frame was done: the first runs from the
// pacer's start, the second holds the first frame's own work (its shaders compiled, its
// textures uploaded), which no pacing can keep to a period.
constexpr std::size_t kUnpacedIntervals = 2;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

// The anonymous resident memory now (heap, stacks, the driver's buffers), from the
// "RssAnon:  1234 kB" line of /proc/self/status; 0 where the system does not say.
double AnonResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  const std::string key = "RssAnon:";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, key.size(), key) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  }
  return 0;
}

}  // namespace

FrameStats::FrameStats(TimePoint launched, std::optional<TimePoint> firstPicture)
    : launched_(launched),
      firstPictureSeconds_(firstPicture ? SecondsBetween(launched, *firstPicture) : 0),
      cpuAtLastFrame_(CpuSeconds()) {}

double FrameStats::CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

void FrameStats::Record(const platform::Engine& engine, double frameSeconds, bool drawn) {
  const double cpu = CpuSeconds();
  const double frameCpu = cpu - cpuAtLastFrame_;
  cpuAtLastFrame_ = cpu;
  if (frameSeconds_.empty()) {
    firstFrameSeconds_ = SecondsBetween(launched_, std::chrono::steady_clock::now());
    if (firstPictureSeconds_ <= 0) firstPictureSeconds_ = firstFrameSeconds_;
  }
  frameSeconds_.push_back(frameSeconds);
  wallSeconds_ += frameSeconds;
  cpuSeconds_ += frameCpu;
  framesDrawn_ += drawn ? 1 : 0;
  if (engine.applicationPaused() || platform::Time::timeScale() == 0) {
    stoppedWallSeconds_ += frameSeconds;
    stoppedCpuSeconds_ += frameCpu;
    stoppedFramesDrawn_ += drawn ? 1 : 0;
  }
  if (frameSeconds_.size() == 1 || wallSeconds_ - memorySampledAt_ >= kMemorySampleSeconds) SampleMemory();
}

void FrameStats::SampleMemory() {
  memorySampledAt_ = wallSeconds_;
  peakAnonMegabytes_ = std::max(peakAnonMegabytes_, AnonResidentMegabytes());
}

nlohmann::json FrameStats::Summary() const {
  const double median = Percentile(frameSeconds_, 0.5);
  return {
      {"frames", frameSeconds_.size()},
      {"framesDrawn", framesDrawn_},
      {"stoppedFramesDrawn", stoppedFramesDrawn_},
      {"firstFrameSeconds", firstPictureSeconds_},
      {"firstSceneFrameSeconds", firstFrameSeconds_},
      {"wallSeconds", wallSeconds_},
      {"frameMsMedian", median * 1000},
      {"frameMsP95", Percentile(frameSeconds_, 0.95) * 1000},
      {"frameMsP99", Percentile(frameSeconds_, 0.99) * 1000},
      {"frameMsMax", Longest(frameSeconds_) * 1000},
      {"frameMsMaxAfterFirstFrame", Longest(frameSeconds_, kUnpacedIntervals) * 1000},
      {"fpsMedian", median > 0 ? 1 / median : 0},
      {"cpuShare", wallSeconds_ > 0 ? cpuSeconds_ / wallSeconds_ : 0},
      {"stoppedSeconds", stoppedWallSeconds_},
      {"cpuShareStopped", stoppedWallSeconds_ > 0 ? stoppedCpuSeconds_ / stoppedWallSeconds_ : 0},
      {"peakResidentMB", PeakResidentMegabytes()},
      {"anonResidentMB", std::max(peakAnonMegabytes_, AnonResidentMegabytes())},
  };
}

void FrameStats::Print() const { std::printf("%s\n", Summary().dump().c_str()); }
