// Keeps a detached blob shadow under its vehicle: every frame it moves its object to
// the target's position. The ghost vehicle's shadow uses it once the ghost detaches it.
#pragma once

#include "platform/component.h"
#include "platform/gameobject.h"

class BlobShadowFollow : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> target;

 protected:
  void Update() override;
};
