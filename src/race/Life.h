// The lives row of the race HUD: one sprite per heart. Premium vehicles race with
// three hearts, the others with one; a crash or a rollcage hit takes one away.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/gui_sprite.h"
#include "platform/handle.h"

class Life : public platform::Behaviour {
 public:
  static constexpr float kFadeSeconds = 2;    // a lost heart fades and grows over this long
  static constexpr float kLostHeartScale = 1.5f;

  std::vector<platform::Ref<platform::SpriteRoot>> lifeSprites;  // one per life, left to right
  int currentLife = 0;

  // Shows sprite i exactly when i < count; a count beyond the sprites shows them all.
  void SetLife(int count);
  // Takes one heart away; below 0 nothing changes on screen.
  void Decrement();
};
