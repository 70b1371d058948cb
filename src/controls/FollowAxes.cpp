/*
 * Recomputes the object's world position from the target in LateUpdate, or leaves it alone without
 * a target.
 */
#include "controls/FollowAxes.h"

using namespace platform;

void FollowAxes::LateUpdate() {
  if (!target) return;
  const Vec3 at = target->transform().position();
  transform().SetPosition({offset.x + (followX ? at.x : 0), offset.y + (followY ? at.y : 0),
                           offset.z + (followZ ? at.z : 0)});
}
