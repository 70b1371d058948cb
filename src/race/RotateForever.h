// Spins a coin about the up axis: speed degrees per frame (not per second), keeping
// its x angle and levelling z.
#pragma once

#include "platform/component.h"

class RotateForever : public platform::Behaviour {
 public:
  float speed = 1;  // degrees added to the y angle each frame

 protected:
  void Update() override;
};
