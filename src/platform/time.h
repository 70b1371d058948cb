// Game time.
//
// The engine advances a virtual clock by the frame's real duration (measured on the
// desktop, fixed in headless runs). Game time is that duration times `timeScale`,
// capped per frame by `maximumDeltaTime`; fixed steps of `fixedDeltaTime` (0.02 s)
// catch up with game time, so with a time scale of 0 no fixed step runs and every
// scaled delay waits, while unscaled time keeps going. Inside FixedUpdate, `deltaTime`
// is the fixed step and `time` the fixed-step time, as in a phone game engine.
#pragma once

#include <cstdint>

namespace platform {

struct Clock {
  double time = 0;          // seconds of game time at the start of this frame's update
  double fixedTime = 0;     // game time of the last fixed step
  double unscaledTime = 0;  // seconds since start, ignoring the time scale
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float time();
  static float deltaTime();
  static float fixedDeltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();
  // Full-precision clock for code that measures long spans.
  static const Clock& clock();
};

}  // namespace platform
