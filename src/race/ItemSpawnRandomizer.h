// Random presence of a track item (diamonds): the item is there with a chance of
// spawnPercentage percent. The object draws once for itself when it is created; a
// module descriptor draws again for its diamonds on the module's first activation.
#pragma once

#include "platform/component.h"

class ItemSpawnRandomizer : public platform::Behaviour {
 public:
  int spawnPercentage = 100;  // chance of presence, 0..100

  // One draw r in [0, 1]: present when r >= 1 - spawnPercentage / 100.
  bool ShouldSpawn() const;

 protected:
  void Awake() override;
};
