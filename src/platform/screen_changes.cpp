#include "platform/screen_changes.h"

#include "platform/tween.h"

namespace platform {

void ScreenChanges::Note() {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  engine.Get<ScreenChanges>().lastChangedFrame_ = engine.clock().frameCount;
}

bool ScreenChanges::StillChanging() const {
  if (lastChangedFrame_ == engine_.clock().frameCount) return true;
  const auto* tweens = engine_.Find<TweenService>();
  return tweens && tweens->AnyUnscaled();
}

}  // namespace platform
