/*
 * Stamps the engine's frame count when a change is noted and compares it later, so a note expires
 * by itself once the count moves on.
 */
#include "platform/screen_changes.h"

#include "platform/tween.h"

namespace platform {

void ScreenChanges::Note() {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  engine.Get<ScreenChanges>().lastChangedFrame_ = engine.clock().frameCount;
}

void ScreenChanges::NoteSlowChange() {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  engine.Get<ScreenChanges>().slowChangedFrame_ = engine.clock().frameCount;
}

bool ScreenChanges::StillChanging() const {
  if (lastChangedFrame_ == engine_.clock().frameCount) return true;
  const auto* tweens = engine_.Find<TweenService>();
  if (!tweens) return false;
  // With a living still owner scaled tweens count too, since WorldMoves then answers false even
  // while time runs.
  return stillOwner_ ? tweens->AnyRunning() : tweens->AnyUnscaled();
}

bool ScreenChanges::WorldMoves() const { return engine_.clock().timeScale != 0 && !stillOwner_; }

}  // namespace platform
