// Whether the picture is still changing: what a runner asks before it draws a frame of
// a game that stands still (a time scale of 0, a pause menu up).
//
// While game time moves the picture changes anyway. While it stands still, it changes
// only when something says so: a control is pressed or let go, the keyboard focus
// moves, an object is shown or hidden (a dialog opens), a sprite is hidden; each of
// those calls `ScreenChanges::Note()` as it happens. A tween on unscaled time changes
// the picture every frame it runs and needs no note. One per engine, created on first
// use; ask between frames.
//
// A menu scene whose world stands still but for what it notes itself (the garage's
// showroom) says so with `HoldStillUnlessNoted`, for as long as the owner lives: then
// its picture counts as still while game time moves too, unless a change was noted, a
// list scrolls (which notes) or any tween runs.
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

  // A change too slow to end the idle pace (a drift of the view): the next frame is
  // drawn, at whatever pace the runner keeps.
  static void NoteSlowChange();
  // A slow change was noted in the frame that ran last.
  bool SlowChangeNoted() const { return slowChangedFrame_ == engine_.clock().frameCount; }

  // The world of the scene that `owner` belongs to changes only by noted changes.
  void HoldStillUnlessNoted(Object& owner) { stillOwner_ = &owner; }
  // The world may move by itself: game time runs and no still scene says otherwise.
  bool WorldMoves() const;

 private:
  Engine& engine_;
  Ref<Object> stillOwner_;
  std::int64_t lastChangedFrame_ = 0;  // the engine's frame count when a change was noted
  std::int64_t slowChangedFrame_ = -1;  // ... when a slow change was
};

}  // namespace platform
