/*
 * Places its object at the followed object's position plus the offset on each Update.
 */
#include "controls/ObjectFollow.h"

void ObjectFollow::Update() {
  if (objectToFollow) transform().SetPosition(objectToFollow->transform().position() + offset);
}
