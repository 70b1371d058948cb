#include "app/FramePacer.h"

#include <thread>

#include "platform/screen_changes.h"

namespace {

double SecondsBetween(FramePacer::Clock::time_point from, FramePacer::Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

FramePacer::FramePacer(int fps, bool vsync, Clock::time_point start) : fps_(fps), vsync_(vsync), last_(start) {}

double FramePacer::WaitForFrame(platform::Engine& engine, bool eventsArrived) {
  std::this_thread::sleep_until(PlanFrame(engine, eventsArrived, Clock::now()));
  return StartFrame(Clock::now());
}

FramePacer::Clock::time_point FramePacer::PlanFrame(platform::Engine& engine, bool eventsArrived,
                                                    Clock::time_point now) {
  const bool idle = Idle(engine, now);
  draws_ = !idle || eventsArrived || engine.Get<platform::ScreenChanges>().SlowChangeNoted();
  const int cap = idle ? kIdleFps : (vsync_ ? 0 : fps_);
  if (cap <= 0) return now;
  return last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
}

double FramePacer::StartFrame(Clock::time_point now) {
  const double seconds = SecondsBetween(last_, now);
  last_ = now;
  return seconds;
}

bool FramePacer::Idle(platform::Engine& engine, Clock::time_point now) {
  const auto& changes = engine.Get<platform::ScreenChanges>();
  const bool stopped = engine.applicationPaused() || (!changes.WorldMoves() && !changes.StillChanging());
  if (stopped && !stopped_) stoppedSince_ = now;
  stopped_ = stopped;
  return stopped && SecondsBetween(stoppedSince_, now) >= kIdleAfterSeconds;
}
