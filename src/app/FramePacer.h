// Paces a real-time run: each frame starts no earlier than the frame cap allows, its
// deadline one period after the last frame's (so frames keep the cap's rate), and a
// game that shows nothing new (in the background, or stopped at a time scale of 0 with
// its pause panel up and nothing on it changing, or a menu whose still world shows
// nothing new, screen_changes.h) runs at a few frames a second and
// draws only when an event came in (a finger, a key, the window uncovered), so a
// paused game leaves the processor alone. Whatever changes the picture of a stopped
// game (a button pressed, a dialog opened, the focus moved, a fade on unscaled time)
// has every frame drawn again until the picture holds still (ScreenChanges). When the
// window waits for the display's refresh, that wait is the cap.
#pragma once

#include <chrono>

#include "platform/engine.h"

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `fps`: the frame cap, 0 for none; `vsync`: presenting already waits for the display.
  FramePacer(int fps, bool vsync, Clock::time_point start = Clock::now());

  // A new frame cap, applied from the next frame on.
  void SetCap(int fps, bool vsync) {
    fps_ = fps;
    vsync_ = vsync;
  }

  // Sleeps until the next frame is due and returns the real seconds since the last one;
  // `eventsArrived`: the window had events for this frame.
  double WaitForFrame(platform::Engine& engine, bool eventsArrived);
  // WaitForFrame in two halves, on a clock of the caller's: decides the frame asked for
  // at `now` (whether it is drawn) and returns when it is due ...
  Clock::time_point PlanFrame(platform::Engine& engine, bool eventsArrived, Clock::time_point now);
  // ... and starts it at `now`, returning the seconds since the last one.
  double StartFrame(Clock::time_point now);
  // Whether the frame just started is to be drawn and shown.
  bool draws() const { return draws_; }

  static constexpr int kIdleFps = 15;                 // frames per second while nothing moves
  static constexpr double kIdleAfterSeconds = 0.1;    // stopped this long before it counts as idle

 private:
  bool Idle(platform::Engine& engine, Clock::time_point now);

  int fps_;
  bool vsync_;
  Clock::time_point last_;     // the start of the last frame
  Clock::time_point lastDue_;  // ... and when it was due
  Clock::time_point due_;      // when the frame planned last is due
  Clock::time_point stoppedSince_;
  bool stopped_ = false;
  bool draws_ = true;
};
