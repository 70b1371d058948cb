#include "app/FramePacer.h"

#include <thread>

#include "platform/time.h"
#include "platform/tween.h"

FramePacer::FramePacer(int fps, bool vsync) : fps_(fps), vsync_(vsync), last_(Clock::now()) {}

double FramePacer::WaitForFrame(const platform::Engine& engine) {
  const bool idle = Idle(engine, Clock::now());
  const int cap = idle ? kIdleFps : (vsync_ ? 0 : fps_);
  if (cap > 0) {
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
    std::this_thread::sleep_until(last_ + frameLength);
  }
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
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
  return stopped && std::chrono::duration<double>(now - stoppedSince_).count() >= kIdleAfterSeconds;
}
