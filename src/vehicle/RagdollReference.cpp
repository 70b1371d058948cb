/*
 * Turns the rider's parts from carried to falling bodies, and kicks the vehicle's loose parts.
 * Start looks up the body behind each collider, so it must have run before ActivateRigidbody has
 * anything to release.
 */
#include "vehicle/RagdollReference.h"

using platform::Rigidbody;
using platform::Vec3;

void RagdollReference::Start() {
  ragdollRB.clear();
  for (const auto& collider : colliders) {
    Rigidbody* part = collider ? collider->attachedRigidbody() : nullptr;
    // A missing body is stored as an empty entry, which keeps the list in step with the colliders.
    ragdollRB.emplace_back(part);
    if (part) part->SetConstraints(platform::RigidbodyConstraints::None);
  }
}

void RagdollReference::ActivateRagdoll() {
  for (const auto& collider : colliders) {
    if (!collider) continue;
    collider->SetEnabled(true);
    collider->SetIsTrigger(false);
  }
}

void RagdollReference::ActivateRigidbody() {
  for (const auto& part : ragdollRB) {
    if (!part) continue;
    part->SetIsKinematic(false);
    part->SetMaxDepenetrationVelocity(kMaxDepenetrationSpeed);
    part->SetVelocity({0, kThrowUpSpeed, 0});
    part->SetAngularVelocity(Vec3::zero());
  }
}

void RagdollReference::ActivateVehicleRigidbody() {
  for (const auto& part : vehicleRigidbodies) {
    if (!part) continue;
    part->SetIsKinematic(false);
    part->SetVelocity(Vec3::zero());
    part->AddForce(kWreckKick, platform::ForceMode::Impulse);
  }
}
