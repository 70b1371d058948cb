/*
 * Mirrors a life count on the heart sprites, switching them all on or off when the count is set
 * and animating one out at each loss.
 */
#include "race/Life.h"

#include "platform/gameobject.h"
#include "platform/tween.h"

using namespace platform;

void Life::SetLife(int count) {
  currentLife = count;
  for (std::size_t i = 0; i < lifeSprites.size(); ++i) {
    if (lifeSprites[i]) lifeSprites[i]->gameObject().SetActive(static_cast<int>(i) < count);
  }
}

// Starting from 3, the count becomes 2 and sprite 2, the last shown, fades.
void Life::Decrement() {
  --currentLife;
  if (currentLife < 0 || currentLife >= static_cast<int>(lifeSprites.size())) return;
  const Ref<SpriteRoot>& heart = lifeSprites[static_cast<std::size_t>(currentLife)];
  if (!heart) return;
  GameObject* object = &heart->gameObject();
  Tween::FadeTo(object, {{"alpha", 0}, {"time", kFadeSeconds}});
  Tween::ScaleTo(object, {{"x", kLostHeartScale}, {"y", kLostHeartScale}, {"time", kFadeSeconds}});
}
