// Whether the picture is still changing: what a runner asks before it draws a frame of
// a game that stands still (a time scale of 0, a pause menu up).
//
// While game time moves the picture changes anyway. While it stands still, it changes
// only when something says so: a control is pressed or let go, the keyboard focus
// moves, an object is shown or hidden (a dialog opens), a sprite is hidden; each of
// those calls `ScreenChanges::Note()` as it happens. A tween on unscaled time changes
// the picture every frame it runs and needs no note. One per engine, created on first
// use; ask between frames.
#pragma once

#include <cstdint>

#include "platform/engine.h"

namespace platform {

class ScreenChanges final : public EngineService {
 public:
  explicit ScreenChanges(Engine& engine) : engine_(engine) {}

  // Something changed what the screen shows, during the frame that is running (or
  // before the first one). Cheap; does nothing without a running engine.
  static void Note();
  // The frame that ran last changed the picture, or a tween on unscaled time still
  // moves something; false means the picture would be drawn the same again.
  bool StillChanging() const;

 private:
  Engine& engine_;
  std::int64_t lastChangedFrame_ = 0;  // the engine's frame count when a change was noted
};

}  // namespace platform
