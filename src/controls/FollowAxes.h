// Keeps its object on a target along the chosen world axes only: each followed axis
// takes the target's coordinate plus the offset's, each other axis the offset's alone
// (a backdrop that runs along with the vehicle but keeps its height, say).
#pragma once

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/handle.h"
#include "platform/math.h"

class FollowAxes : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> target;  // none: the object stays put
  bool followX = true;
  bool followY = false;
  bool followZ = false;
  platform::Vec3 offset;  // world metres

 protected:
  void LateUpdate() override;
};
