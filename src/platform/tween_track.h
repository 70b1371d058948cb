// What a tween changes, one track per kind (tween.h lists the kinds and their
// arguments).
//
// A track is made from the argument table when the tween is created, reads its start
// values off the object when the tween begins (after its delay), and writes the eased
// value for a progress t in [0, 1] every frame after that. The tween service owns the
// tracks; a track never outlives its tween and keeps no pointer to the object itself.
#pragma once

#include <memory>

#include "platform/easing.h"
#include "platform/tween_args.h"

namespace platform {

class GameObject;
enum class TweenKind;

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void Begin(GameObject& target) = 0;
  virtual void Apply(GameObject& target, EaseType ease, float t) = 0;
};

// `relative`: the table's targets are offsets from the start (move-by).
std::unique_ptr<TweenTrack> MakeTweenTrack(TweenKind kind, const TweenArgs& args, bool relative);

}  // namespace platform
