/*
 * Works on a jointed vehicle as a single assembly. Moving and turning go through OutermostBodies,
 * because a body parented under another already follows it and would otherwise be shifted twice.
 * Stopping visits every body, since velocities are set on each one.
 */
#include "controls/VehicleRecovery.h"

#include <algorithm>
#include <vector>

#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/physics_body.h"
#include "platform/transform.h"

using namespace platform;

namespace {

constexpr float kProbeTop = 10000;  // metres; far above any track

// Bodies that no other body of the assembly carries along: moving these moves everything.
std::vector<Transform*> OutermostBodies(GameObject& root) {
  std::vector<Transform*> outermost;
  for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) {
    bool carried = false;
    for (Transform* t = body->transform().parent(); t && !carried; t = t->parent()) {
      carried = t->gameObject().GetComponent<Rigidbody>() != nullptr;
      // The walk ends at the root, after testing it, so a body on the root itself carries all the
      // others and bodies above the root do not count.
      if (&t->gameObject() == &root) break;
    }
    if (!carried) outermost.push_back(&body->transform());
  }
  return outermost;
}

}  // namespace

namespace vehicle_recovery {

void StopBodies(GameObject& root) {
  for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) {
    if (body->isKinematic()) continue;
    body->SetVelocity(Vec3::zero());
    body->SetAngularVelocity(Vec3::zero());
  }
}

void MoveAssembly(GameObject& root, Vec3 offset) {
  for (Transform* body : OutermostBodies(root)) body->SetPosition(body->position() + offset);
}

void Upright(GameObject& root, const Transform& chassis) {
  const Vec3 pivot = chassis.position();
  // The smallest turn that brings the chassis's up axis to vertical; the other bodies swing about
  // the same pivot, which keeps their spacing.
  const Quat turn = Quat::FromToRotation(chassis.up(), Vec3::up());
  for (Transform* body : OutermostBodies(root)) {
    body->SetPosition(pivot + turn * (body->position() - pivot));
    body->SetRotation(turn * body->rotation());
  }
}

float DropHeight(Vec3 at, float minHeight, float clearance) {
  RaycastHit hit;
  const bool ground = Physics::Raycast({at.x, kProbeTop, at.z}, Vec3::down(), hit, 2 * kProbeTop, 1u << LayerMask::Default);
  // With a minimum of 20 and a clearance of 3, ground at 5 gives 20 and ground at 30 gives 33. A
  // ray that hits nothing gives the minimum.
  return ground ? std::max(minHeight, hit.point.y + clearance) : minHeight;
}

}  // namespace vehicle_recovery
