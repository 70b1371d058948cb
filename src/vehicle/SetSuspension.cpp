/*
 * Gives one hinge a one-sided limit range on the first frame, with the sign taken from the
 * anchor's z.
 */
#include "vehicle/SetSuspension.h"

#include <cstdio>
#include <string>

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string Vector(platform::Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

}  // namespace

void SetSuspension::Start() {
  // A car yields 0 here, which the check below takes as a reason to leave the joint alone; a
  // suspensionMaxLimit of 0 has the same effect.
  const float travel = vehicleSpecs.formFactor != VehicleFormFactor::Car ? vehicleSpecs.suspensionMaxLimit : 0;
  auto* joint = GetComponent<platform::HingeJoint>();
  if (travel == 0 || !joint) return;
  platform::Debug::Log("Max Limit : " + Number(travel));
  platform::Debug::Log(name() + " Anchor : " + Vector(joint->anchor()));
  // With a travel of 30, an anchor at z = -0.5 gives {-30, 0}, and one at z = 0 or above gives
  // {30, 0}.
  joint->limits = {joint->anchor().z < 0 ? -travel : travel, 0};
}
