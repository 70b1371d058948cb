// Animated sprites: pictures that play frame animations by name.
//
// A `PackedSprite` shows one frame at a time. Without a playing animation it shows
// frame 0 of its first animation (or its plain picture when it has none). `PlayAnim`
// starts an animation from its first frame; frames advance on scaled game time in
// Update, `framesPerSecond` of them per second. A looping animation wraps; any other
// stops on its last frame, which stays shown. The renderer reads the current
// animation's name and frame index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui_sprite.h"

namespace platform {

struct SpriteAnimation {
  std::string name;
  int frameCount = 1;
  float framesPerSecond = 15;
  bool loop = false;
};

class PackedSprite : public SpriteRoot {
 public:
  std::vector<SpriteAnimation> animations;

  // An unknown name logs and leaves the sprite as it is.
  void PlayAnim(std::string_view animationName);
  void PlayAnim(int index);
  // Holds the current frame.
  void StopAnim() { playing_ = false; }
  bool IsAnimating() const { return playing_; }
  // The animation shown now, or none.
  const SpriteAnimation* currentAnimation() const;
  int currentFrame() const { return frame_; }

 protected:
  void Update() override;

 private:
  int current_ = 0;
  int frame_ = 0;
  double elapsed_ = 0;  // seconds of game time since PlayAnim
  bool playing_ = false;
};

}  // namespace platform
