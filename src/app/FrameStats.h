// What a real-time run cost: frame times, processor share and peak memory, printed as
// one JSON object at the end of a windowed run with `--stats` (the frame-time and
// memory benchmarks read it). The processor share is also kept apart for the frames in
// which the game stood still (time scale 0 or in the background), to see what a paused
// race costs.
#pragma once

#include <chrono>
#include <vector>

#include "platform/engine.h"

class FrameStats {
 public:
  // `launched`: when the run began, for the time to the first picture.
  explicit FrameStats(std::chrono::steady_clock::time_point launched);
  // Call after each frame (once it is shown) with the real seconds since the previous one.
  // `drawn`: the frame was drawn and shown (a stopped game skips most).
  void Record(const platform::Engine& engine, double frameSeconds, bool drawn);
  void Print() const;

 private:
  static double CpuSeconds();

  std::chrono::steady_clock::time_point launched_;
  double firstFrameSeconds_ = 0;
  std::vector<double> frameSeconds_;
  std::size_t framesDrawn_ = 0;
  std::size_t stoppedFramesDrawn_ = 0;
  double wallSeconds_ = 0;
  double cpuAtLastFrame_ = 0;
  double cpuSeconds_ = 0;
  double stoppedWallSeconds_ = 0;
  double stoppedCpuSeconds_ = 0;
};
