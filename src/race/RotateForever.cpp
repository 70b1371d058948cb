/*
 * Steps the y angle from its current value, so no angle is stored here.
 */
#include "race/RotateForever.h"

#include "platform/gameobject.h"

void RotateForever::Update() {
  platform::Transform& t = transform();
  const platform::Vec3 angles = t.eulerAngles();
  t.SetEulerAngles({angles.x, angles.y + speed, 0});
}
