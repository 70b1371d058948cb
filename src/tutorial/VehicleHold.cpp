/*
 * Suspends a vehicle by making its dynamic bodies kinematic and remembering which ones it changed.
 * Hold fills that list, Tilt turns the chassis through its transform, and Release undoes exactly
 * the listed changes, then clears the handle that marks a hold.
 */
#include "tutorial/VehicleHold.h"

using namespace platform;

namespace {

constexpr RigidbodyConstraints kTrackPlane =
    RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ;

}  // namespace

void VehicleHold::Hold(Transform& body) {
  if (holding()) return;
  body_ = &body.gameObject();
  for (Rigidbody* rigidbody : body.gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    // Bodies that were kinematic already stay off the list, or Release would make them dynamic.
    if (rigidbody->isKinematic()) continue;
    rigidbody->SetVelocity(Vec3::zero());
    rigidbody->SetAngularVelocity(Vec3::zero());
    rigidbody->SetIsKinematic(true);
    pinned_.emplace_back(rigidbody);
  }
  if (auto* chassis = body.gameObject().GetComponent<Rigidbody>()) chassis->SetConstraints(RigidbodyConstraints::FreezePosition);
}

void VehicleHold::Tilt(float degrees) {
  // The vehicle's own x axis is its pitch axis; a positive turn about it dips the nose.
  if (body_) body_->transform().Rotate({-degrees, 0, 0});
}

void VehicleHold::Release() {
  for (const Ref<Rigidbody>& rigidbody : pinned_) {
    if (rigidbody) rigidbody->SetIsKinematic(false);
  }
  pinned_.clear();
  if (body_) {
    // Replaces the full position freeze set by Hold; without this the chassis could not fall.
    if (auto* chassis = body_->GetComponent<Rigidbody>()) chassis->SetConstraints(kTrackPlane);
  }
  body_ = nullptr;
}
