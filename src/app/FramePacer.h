// Paces a real-time run: each frame starts no earlier than the frame cap allows, and a
// game that shows nothing new (in the background, or stopped at a time scale of 0 with
// its pause panel up and nothing sliding) drops to a few frames a second so it leaves the processor alone.
// When the window waits for the display's refresh, that wait is the cap.
#pragma once

#include <chrono>

#include "platform/engine.h"

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `fps`: the frame cap, 0 for none; `vsync`: presenting already waits for the display.
  FramePacer(int fps, bool vsync);

  // Sleeps until the next frame is due and returns the real seconds since the last one.
  double WaitForFrame(const platform::Engine& engine);

  static constexpr int kIdleFps = 15;            // frames per second while nothing moves
  static constexpr double kIdleAfterSeconds = 0.5;  // stopped this long before it counts as idle

 private:
  bool Idle(const platform::Engine& engine, Clock::time_point now);

  int fps_;
  bool vsync_;
  Clock::time_point last_;
  Clock::time_point stoppedSince_;
  bool stopped_ = false;
};
