// The marker on the player's vehicle (scene singleton). At creation it switches off the
// contacts between the vehicle's own parts and between the wheels and the pick-ups, so
// only the chassis' item trigger collects coins and fuel.
#pragma once

#include <array>
#include <utility>

#include "platform/singleton.h"

class Motorcycle_Controller;

class Player : public platform::SceneSingleton<Player> {
 public:
  platform::Ref<Motorcycle_Controller> bikeControl;

  // The layer pairs that never touch while the rider is on the vehicle.
  static const std::array<std::pair<int, int>, 10> kIgnoredLayerPairs;

 protected:
  void Awake() override;
  void Start() override;
};
