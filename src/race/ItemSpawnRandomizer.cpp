/*
 * Turns one random draw into the object's active state; at 25 percent, a draw of 0.75 or more
 * keeps it.
 */
#include "race/ItemSpawnRandomizer.h"

#include "platform/gameobject.h"
#include "platform/random.h"

bool ItemSpawnRandomizer::ShouldSpawn() const {
  return platform::Random::value() >= 1.0f - static_cast<float>(spawnPercentage) / 100.0f;
}

void ItemSpawnRandomizer::Awake() { gameObject().SetActive(ShouldSpawn()); }
