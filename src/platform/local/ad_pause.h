// The game held still while a full-screen ad covers it: the time scale at 0 and every
// sounding source paused. `Resume` puts back exactly what `Hold` found: the time scale
// it had, and only the sources that were sounding (a source the game had paused
// itself stays paused; one destroyed meanwhile is skipped). Main thread only.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/handle.h"

namespace platform::local {

class GamePause {
 public:
  void Hold();
  // Does nothing unless held; safe to call twice.
  void Resume();
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  float timeScale_ = 1;
  std::vector<Ref<AudioSource>> paused_;
};

}  // namespace platform::local
