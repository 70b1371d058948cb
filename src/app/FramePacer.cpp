#include "app/FramePacer.h"

#include <thread>

#include "platform/screen_changes.h"

namespace {

double SecondsBetween(FramePacer::Clock::time_point from, FramePacer::Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

FramePacer::FramePacer(int fps, bool vsync, Clock::time_point start)
    : fps_(fps), vsync_(vsync), last_(start), lastDue_(start), due_(start) {}

double FramePacer::WaitForFrame(platform::Engine& engine, bool eventsArrived) {
  std::this_thread::sleep_until(PlanFrame(engine, eventsArrived, Clock::now()));
  return StartFrame(Clock::now());
}

FramePacer::Clock::time_point FramePacer::PlanFrame(platform::Engine& engine, bool eventsArrived,
                                                    Clock::time_point now) {
  const bool idle = Idle(engine, now);
  draws_ = !idle || eventsArrived || engine.Get<platform::ScreenChanges>().SlowChangeNoted();
  const int cap = idle ? kIdleFps : (vsync_ ? 0 : fps_);
  if (cap <= 0) return due_ = now;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
  // Paced against the last frame's deadline, not its start: a wake-up that came late is
  // taken out of the next interval instead of adding to every one. A frame that started
  // early, or more than a period late, starts the count again from its start.
  const bool onTime = last_ >= lastDue_ && last_ - lastDue_ < period;
  return due_ = (onTime ? lastDue_ : last_) + period;
}

double FramePacer::StartFrame(Clock::time_point now) {
  const double seconds = SecondsBetween(last_, now);
  last_ = now;
  lastDue_ = due_;
  return seconds;
}

bool FramePacer::Idle(platform::Engine& engine, Clock::time_point now) {
  const auto& changes = engine.Get<platform::ScreenChanges>();
  const bool stopped = engine.applicationPaused() || (!changes.WorldMoves() && !changes.StillChanging());
  if (stopped && !stopped_) stoppedSince_ = now;
  stopped_ = stopped;
  return stopped && SecondsBetween(stoppedSince_, now) >= kIdleAfterSeconds;
}
