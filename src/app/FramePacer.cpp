#include "app/FramePacer.h"

#include <thread>

#include "platform/time.h"
#include "platform/tween.h"

namespace {

double SecondsBetween(FramePacer::Clock::time_point from, FramePacer::Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

FramePacer::FramePacer(int fps, bool vsync) : fps_(fps), vsync_(vsync), last_(Clock::now()) {}

double FramePacer::WaitForFrame(const platform::Engine& engine, bool eventsArrived) {
  const bool idle = Idle(engine, Clock::now());
  const int cap = idle ? kIdleFps : (vsync_ ? 0 : fps_);
  if (cap > 0) {
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
    std::this_thread::sleep_until(last_ + frameLength);
  }
  const auto now = Clock::now();
  draws_ = !idle || eventsArrived;
  const double seconds = SecondsBetween(last_, now);
  last_ = now;
  return seconds;
}

bool FramePacer::Idle(const platform::Engine& engine, Clock::time_point now) {
  // At a time scale of 0 only tweens on unscaled time still move (a panel sliding in).
  const platform::TweenService* tweens = engine.Find<platform::TweenService>();
  const bool stopped = engine.applicationPaused() ||
                       (platform::Time::timeScale() == 0 && !(tweens && tweens->AnyUnscaled()));
  if (stopped && !stopped_) stoppedSince_ = now;
  stopped_ = stopped;
  return stopped && SecondsBetween(stoppedSince_, now) >= kIdleAfterSeconds;
}
