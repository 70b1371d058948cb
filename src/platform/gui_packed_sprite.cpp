/*
 * Turns the game time since `PlayAnim` into a frame index. Each Update works the frame out afresh
 * from the total elapsed time, so a slow game frame skips pictures instead of delaying the
 * animation.
 */
#include "platform/gui_packed_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/time.h"

namespace platform {
namespace {

// Float steps of 1/60 s land just short of whole frames; this much of a frame counts.
constexpr double kFrameTolerance = 1e-4;

}  // namespace

void PackedSprite::PlayAnim(std::string_view animationName) {
  const auto it = std::find_if(animations.begin(), animations.end(),
                               [&](const SpriteAnimation& a) { return a.name == animationName; });
  if (it == animations.end()) {
    Debug::LogError("Sprite " + name() + " has no animation \"" + std::string(animationName) + "\"");
    return;
  }
  PlayAnim(static_cast<int>(it - animations.begin()));
}

void PackedSprite::PlayAnim(int index) {
  if (index < 0 || index >= static_cast<int>(animations.size())) {
    Debug::LogError("Sprite " + name() + " has no animation " + std::to_string(index));
    return;
  }
  // Playing the current animation again restarts it from frame 0.
  current_ = index;
  frame_ = 0;
  elapsed_ = 0;
  playing_ = true;
}

const SpriteAnimation* PackedSprite::currentAnimation() const {
  // `animations` is public and may be empty or have shrunk since `PlayAnim`, so the index is
  // checked on each call.
  return current_ < static_cast<int>(animations.size()) ? &animations[static_cast<std::size_t>(current_)] : nullptr;
}

void PackedSprite::Update() {
  const SpriteAnimation* animation = currentAnimation();
  if (!playing_ || !animation) return;
  elapsed_ += Time::deltaTime();
  const int frameCount = std::max(1, animation->frameCount);
  // At 15 frames per second, 0.2 s is frame 3; a sum that lands on 2.99999 still floors to 3.
  // Negative results count as 0.
  const auto passed =
      std::max(0LL, static_cast<long long>(std::floor(elapsed_ * animation->framesPerSecond + kFrameTolerance)));
  if (animation->loop) {
    frame_ = static_cast<int>(passed % frameCount);
  } else if (passed >= frameCount) {
    frame_ = frameCount - 1;
    playing_ = false;
  } else {
    frame_ = static_cast<int>(passed);
  }
}

}  // namespace platform
