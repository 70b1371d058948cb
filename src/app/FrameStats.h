// What a real-time run cost: frame times, processor share and memory, printed as
// one JSON object at the end of a windowed run with `--stats` (the frame-time and
// memory benchmarks read it). Memory is the peak resident size and, apart, the peak of
// the anonymous resident memory (what the game itself allocated, without the mapped
// libraries), sampled once a second of the run and at its end. The longest frame is
// given twice: of all frames, and of those after the scene's first frame, whose
// interval holds its shader compiles and uploads (`frameMsMaxAfterFirstFrame`). The processor share is also kept apart for the frames in
// which the game stood still (time scale 0 or in the background), to see what a paused
// race costs.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine.h"

class FrameStats {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // `launched`: when the process began, for the time to the first picture;
  // `firstPicture`: when a picture was shown before the first frame, if one was.
  FrameStats(TimePoint launched, std::optional<TimePoint> firstPicture);
  // Call after each frame (once it is shown) with the real seconds since the previous one.
  // `drawn`: the frame was drawn and shown (a stopped game skips most).
  void Record(const platform::Engine& engine, double frameSeconds, bool drawn);
  // The figures as the `--stats` line prints them.
  nlohmann::json Summary() const;
  void Print() const;

 private:
  static double CpuSeconds();

  void SampleMemory();

  TimePoint launched_;
  double firstPictureSeconds_ = 0;
  double firstFrameSeconds_ = 0;
  std::vector<double> frameSeconds_;
  std::size_t framesDrawn_ = 0;
  std::size_t stoppedFramesDrawn_ = 0;
  double wallSeconds_ = 0;
  double cpuAtLastFrame_ = 0;
  double cpuSeconds_ = 0;
  double stoppedWallSeconds_ = 0;
  double stoppedCpuSeconds_ = 0;
  double memorySampledAt_ = 0;  // wall seconds of the run
  double peakAnonMegabytes_ = 0;
};
