/*
 * Runs the tweens: an entry point passes through Launch to TweenService::Start, which turns the
 * arguments into a Running record, and OnLateUpdate then moves each live record along once a pass.
 * Advance waits out the delay, calls Begin once, applies the progress found by Locate and reports
 * finished runs. Ending a tween only sets its finished flag; records are erased at the end of the
 * pass, since an oncomplete can reach Start or Stop while the list is being walked.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/tween_track.h"

namespace platform {
namespace {

// Clock sums of float frame times drift from the ideal by far less than this; a run
// due within it counts as due, so a 0.5 s tween ends on the 30th frame at 60 FPS.
constexpr double kTimeToleranceSeconds = 1e-4;

struct Progress {
  float t;           // along the ease, 0..1
  std::int64_t runs;  // runs finished so far
};

// Works from the total time elapsed, so no error builds up from frame to frame. For a ping-pong of
// 0.5 s, 0.7 s elapsed means one run done and phase 0.4, played backwards as 0.6; at 1.2 s two
// runs are done and the phase is 0.4 forwards.
Progress Locate(LoopType loop, double elapsed, double duration) {
  // No length means done at once, and keeps the divisions below clear of zero.
  if (duration <= 0) return {1, 1};
  const auto runs = static_cast<std::int64_t>(std::floor((elapsed + kTimeToleranceSeconds) / duration));
  if (loop == LoopType::None) {
    return runs >= 1 ? Progress{1, 1} : Progress{static_cast<float>(elapsed / duration), 0};
  }
  // The tolerance can count a run slightly before its end: at 0.99995 s with runs of 0.5 s, two
  // are done and the raw phase is -0.0001, which the clamp lifts to 0.
  const auto phase = static_cast<float>(std::clamp((elapsed - static_cast<double>(runs) * duration) / duration, 0.0, 1.0));
  const bool backwards = loop == LoopType::PingPong && runs % 2 == 1;
  return {backwards ? 1 - phase : phase, runs};
}

void Launch(TweenKind kind, GameObject* target, const TweenArgs& args, std::string_view caller,
            bool relative = false) {
  if (!target) {
    Debug::Log("Tween: " + std::string(caller) + " without an object; ignored");
    return;
  }
  Engine::Current().Get<TweenService>().Start(kind, *target, args, relative);
}

}  // namespace

struct TweenService::Running {
  TweenKind kind;
  Ref<GameObject> target;
  std::unique_ptr<TweenTrack> track;
  EaseType ease;
  LoopType loop;
  bool unscaled;           // runs on unscaled time
  double duration;         // seconds of one run
  double startsAt;         // clock seconds at which the first run begins
  std::string onComplete;  // operation name; empty: none
  bool ownCompleteTarget;  // "oncompletetarget" was given
  Ref<GameObject> completeTarget;
  bool begun = false;
  bool finished = false;  // done, stopped or replaced; removed after the pass
  // Run count already announced; a pass that finishes no further run sends nothing.
  std::int64_t runsReported = 0;
};

TweenService::TweenService(Engine& engine) : engine_(engine) {}

TweenService::~TweenService() = default;

double TweenService::Now(bool unscaled) const {
  return unscaled ? engine_.clock().unscaledTime : engine_.clock().time;
}

void TweenService::Start(TweenKind kind, GameObject& target, const TweenArgs& args, bool relative) {
  auto tween = std::make_unique<Running>();
  tween->kind = kind;
  tween->target = &target;
  tween->track = MakeTweenTrack(kind, args, relative);
  tween->ease = args.Ease("easetype").value_or(Tween::kDefaultEase);
  tween->duration = std::max(0.0f, args.Float("time").value_or(Tween::kDefaultTimeSeconds));
  // A loop of no length would run without end within one frame: it runs once.
  tween->loop = tween->duration > 0 ? args.Loop("looptype").value_or(LoopType::None) : LoopType::None;
  tween->unscaled = args.Bool("ignoretimescale").value_or(false);
  // Fixed on the tween's own clock, so Advance must measure against that same clock. A negative
  // delay counts as 0.
  tween->startsAt = Now(tween->unscaled) + std::max(0.0f, args.Float("delay").value_or(0));
  tween->onComplete = args.Text("oncomplete").value_or("");
  GameObject* completeTarget = args.Object("oncompletetarget").value_or(nullptr);
  // Remembered apart from the Ref, so that a given receiver that is gone means no message, not one
  // to the tweened object. A null receiver counts as not given.
  tween->ownCompleteTarget = completeTarget != nullptr;
  tween->completeTarget = completeTarget;
  tweens_.push_back(std::move(tween));
}

void TweenService::Stop(const GameObject& target) {
  for (auto& tween : tweens_) {
    if (tween->target == &target) tween->finished = true;
  }
}

void TweenService::StopAll() {
  for (auto& tween : tweens_) tween->finished = true;
}

int TweenService::Count(const GameObject& target) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
    return !tween->finished && tween->target == &target;
  }));
}

bool TweenService::AnyUnscaled() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->finished && tween->unscaled; });
}

bool TweenService::AnyRunning() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->finished; });
}

void TweenService::OnLateUpdate() {
  // By index: an oncomplete may start tweens, which are appended and run at once.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // The record sits on the heap behind a unique_ptr, so this reference survives the vector
    // growing during an oncomplete.
    Running& tween = *tweens_[i];
    if (!tween.finished) Advance(tween);
  }
  std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
}

void TweenService::Advance(Running& tween) {
  GameObject* object = tween.target.get();
  if (!object || object->destroyed()) {
    tween.finished = true;
    return;
  }
  const double elapsed = Now(tween.unscaled) - tween.startsAt;
  if (elapsed < -kTimeToleranceSeconds) return;  // still waiting out its delay
  if (!tween.begun) Begin(tween);
  // Within the tolerance, elapsed may still be just below 0 here.
  const Progress progress = Locate(tween.loop, std::max(0.0, elapsed), tween.duration);
  tween.track->Apply(*object, tween.ease, progress.t);
  if (progress.runs <= tween.runsReported) return;
  tween.runsReported = progress.runs;
  // Flagged before the message goes out, so a receiver that asks Count no longer finds this tween.
  if (tween.loop == LoopType::None) tween.finished = true;
  SendComplete(tween);
}

void TweenService::Begin(Running& tween) {
  tween.begun = true;
  tween.track->Begin(*tween.target);
  if (tween.kind == TweenKind::Value) return;
  for (auto& other : tweens_) {
    // Only tweens that have begun give way, so waiting ones keep their turn. If two of a kind
    // begin on one object in the same pass, the one later in the list wins.
    const bool sameSlot = other->kind == tween.kind && other->target == tween.target.get();
    if (other.get() != &tween && other->begun && sameSlot) other->finished = true;
  }
}

void TweenService::SendComplete(const Running& tween) {
  if (tween.onComplete.empty()) return;
  GameObject* receiver = tween.ownCompleteTarget ? tween.completeTarget.get() : tween.target.get();
  if (receiver && !receiver->destroyed()) receiver->SendMessage(tween.onComplete);
}

void Tween::MoveTo(GameObject* target, const TweenArgs& args) { Launch(TweenKind::Move, target, args, "MoveTo"); }

void Tween::MoveBy(GameObject* target, const TweenArgs& args) {
  Launch(TweenKind::Move, target, args, "MoveBy", true);
}

void Tween::ScaleTo(GameObject* target, const TweenArgs& args) { Launch(TweenKind::Scale, target, args, "ScaleTo"); }

void Tween::RotateTo(GameObject* target, const TweenArgs& args) {
  Launch(TweenKind::Rotate, target, args, "RotateTo");
}

void Tween::FadeTo(GameObject* target, const TweenArgs& args) { Launch(TweenKind::Fade, target, args, "FadeTo"); }

void Tween::ValueTo(GameObject* target, const TweenArgs& args) { Launch(TweenKind::Value, target, args, "ValueTo"); }

void Tween::Stop(GameObject* target) {
  if (!target || !Engine::HasCurrent()) return;
  // No service means no tweens to stop.
  if (auto* service = Engine::Current().Find<TweenService>()) service->Stop(*target);
}

void Tween::StopAll() {
  if (!Engine::HasCurrent()) return;
  if (auto* service = Engine::Current().Find<TweenService>()) service->StopAll();
}

int Tween::Count(const GameObject* target) {
  if (!target || !Engine::HasCurrent()) return 0;
  const auto* service = Engine::Current().Find<TweenService>();
  return service ? service->Count(*target) : 0;
}

}  // namespace platform
