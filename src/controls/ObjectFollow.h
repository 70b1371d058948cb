// Keeps its object at a fixed world offset from another object, every frame.
#pragma once

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/handle.h"
#include "platform/math.h"

class ObjectFollow : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> objectToFollow;  // none: the object stays put
  platform::Vec3 offset;                               // world metres

 protected:
  void Update() override;
};
