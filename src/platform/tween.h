// The tween library: move, scale, rotate, fade and value tweens started from
// named-argument tables (tween_args.h), as game code writes them:
//
//   Tween::MoveTo(arrow, {{"x", 0}, {"time", 0.8f}, {"islocal", true},
//                         {"looptype", "pingpong"}, {"easetype", "easeInSine"},
//                         {"ignoretimescale", true}});
//
// Arguments (keys in any case; absent ones take the default after the dash):
//   time             seconds of one run — 1 (kDefaultTimeSeconds)
//   delay            seconds before the run starts — 0; counted on the tween's clock
//                    (unscaled for "ignoretimescale" tweens)
//   easetype         an ease name (easing.h) — "easeOutExpo" (kDefaultEase)
//   looptype         "none", "loop" (restart) or "pingpong" (there and back) — none.
//                    A loop never ends by itself; Stop it. The delay comes once.
//   ignoretimescale  true: runs on unscaled time and keeps moving while the game is
//                    paused (time scale 0) — false: scaled game time
//   oncomplete       an operation name sent with GameObject::SendMessage to ...
//   oncompletetarget ... this object — the tweened object. Sent at the end of the run,
//                    or of every run of a loop. A missing receiver is logged.
// Per kind:
//   MoveTo    "position" (Vec3) and/or "x", "y", "z"; "islocal": the local position
//             (parent space) instead of the world position. Axes not given stay.
//   MoveBy    "amount" (Vec3) and/or "x", "y", "z" as offsets; "islocal" as above.
//   ScaleTo   "scale" (Vec3) and/or "x", "y", "z": the local scale.
//   RotateTo  "rotation" (Vec3, Euler degrees) and/or "x", "y", "z"; "islocal". Each
//             angle turns the shorter way.
//   FadeTo    "alpha": the alpha of every ColorTinted component (render.h) on the
//             object and below it, inactive children included.
//   ValueTo   "from", "to" (numbers) and "onupdate" (a callable taking the value,
//             called every frame of the run). The object only scopes its lifetime.
//
// Targets are read when a tween starts (after its delay), so tweens can be chained
// with delays: a tween that starts replaces the running tween of the same kind on the
// same object (move and move-by are one kind), which makes re-triggering safe; tweens
// still waiting out their delay are not affected. Value tweens never replace another.
//
// Tweens run in the engine's frame phase after LateUpdate (TweenService), whether the
// object is active or not. A tween created during a frame starts counting in the next
// frame, so a 0.5 s tween ends exactly 0.5 s of (scaled or unscaled) time after the
// frame it was made in. A tween holds a Ref to its object and is dropped silently once
// the object is destroyed.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/tween_args.h"

namespace platform {

class GameObject;

enum class TweenKind { Move, Scale, Rotate, Fade, Value };

// The game's entry points; each needs a running engine and logs a null object.
class Tween {
 public:
  static constexpr float kDefaultTimeSeconds = 1.0f;
  static constexpr EaseType kDefaultEase = EaseType::EaseOutExpo;

  static void MoveTo(GameObject* target, const TweenArgs& args);
  static void MoveBy(GameObject* target, const TweenArgs& args);
  static void ScaleTo(GameObject* target, const TweenArgs& args);
  static void RotateTo(GameObject* target, const TweenArgs& args);
  static void FadeTo(GameObject* target, const TweenArgs& args);
  static void ValueTo(GameObject* target, const TweenArgs& args);

  // Ends every tween of the object (running or waiting) where it is; no oncomplete.
  static void Stop(GameObject* target);
  static void StopAll();
  // Tweens of the object, running or waiting.
  static int Count(const GameObject* target);
};

class TweenTrack;

// The engine service that owns and advances every tween (Engine::Get<TweenService>()).
class TweenService final : public EngineService {
 public:
  explicit TweenService(Engine& engine);
  ~TweenService() override;

  // `relative`: the targets are offsets (MoveBy).
  void Start(TweenKind kind, GameObject& target, const TweenArgs& args, bool relative = false);
  void Stop(const GameObject& target);
  void StopAll();
  int Count(const GameObject& target) const;
  // A tween runs on unscaled time, so something moves even at a time scale of 0.
  bool AnyUnscaled() const;
  // Any tween runs or waits out its delay.
  bool AnyRunning() const;

  void OnLateUpdate() override;

 private:
  struct Running;

  void Advance(Running& tween);
  void Begin(Running& tween);
  void ReplaceOthers(const Running& starting);
  void SendComplete(const Running& tween);

  double Now(bool unscaled) const;

  Engine& engine_;
  // In creation order. Stopped and finished tweens stay, marked, until the end of the
  // next pass, so an oncomplete may start or stop tweens while the list is walked.
  std::vector<std::unique_ptr<Running>> tweens_;
};

}  // namespace platform
