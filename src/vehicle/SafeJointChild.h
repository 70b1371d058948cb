// Frees a jointed part from its parent node at creation: the part's joints are
// connected to the parent's body and the node leaves the hierarchy keeping its world
// placement, so the part is held by its joints alone and not dragged by the parent's
// transform as well.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/physics_body.h"

class SafeJointChild : public platform::Behaviour {
 public:
  platform::Ref<platform::Rigidbody> parentRb;  // the body the joints connect to; the parent's when unset

 protected:
  void Awake() override;
};
