#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/time.h"

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// The value below which `share` of the sorted samples lie.
double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace

FrameStats::FrameStats(std::chrono::steady_clock::time_point launched)
    : launched_(launched), cpuAtLastFrame_(CpuSeconds()) {}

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
    firstFrameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched_).count();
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
}

void FrameStats::Print() const {
  const double median = Percentile(frameSeconds_, 0.5);
  const nlohmann::json stats = {
      {"frames", frameSeconds_.size()},
      {"framesDrawn", framesDrawn_},
      {"stoppedFramesDrawn", stoppedFramesDrawn_},
      {"firstFrameSeconds", firstFrameSeconds_},
      {"wallSeconds", wallSeconds_},
      {"frameMsMedian", median * 1000},
      {"frameMsP95", Percentile(frameSeconds_, 0.95) * 1000},
      {"fpsMedian", median > 0 ? 1 / median : 0},
      {"cpuShare", wallSeconds_ > 0 ? cpuSeconds_ / wallSeconds_ : 0},
      {"stoppedSeconds", stoppedWallSeconds_},
      {"cpuShareStopped", stoppedWallSeconds_ > 0 ? stoppedCpuSeconds_ / stoppedWallSeconds_ : 0},
      {"peakResidentMB", PeakResidentMegabytes()},
  };
  std::printf("%s\n", stats.dump().c_str());
}
