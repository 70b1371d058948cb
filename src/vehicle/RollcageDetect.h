// The trigger volume around a rollcage. In a race every untagged object that enters it
// (the ground, a wall) is a hit: it plays "impact" and tells the rollcage handler.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/physics_colliders.h"

class RollcageDetect : public platform::Behaviour {
 public:
  using OnRollcageCollide = platform::Event<platform::Collider&>;

  OnRollcageCollide onCollide;
  bool isGame = false;  // outside the garage

 protected:
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
};
