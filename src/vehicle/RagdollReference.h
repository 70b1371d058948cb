// The rider's body parts as a ragdoll. While driving the parts' colliders are off and
// their bodies kinematic, so the rider rides along with the chassis; a crash makes the
// colliders solid and lets the bodies fall, and gives the wreck's loose parts a kick.
// Also used for the ghost's rider.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics_body.h"
#include "platform/physics_colliders.h"

class RagdollReference : public platform::Behaviour {
 public:
  static constexpr float kMaxDepenetrationSpeed = 5;      // m/s; a thrown rider leaves the seat gently
  static constexpr float kThrowUpSpeed = 4;               // m/s straight up
  static constexpr platform::Vec3 kWreckKick{0, 10, 10};  // N s: up and forward

  std::vector<platform::Ref<platform::Collider>> colliders;          // the rider's body parts
  std::vector<platform::Ref<platform::Rigidbody>> vehicleRigidbodies;  // loose in a crash
  std::vector<platform::Ref<platform::Rigidbody>> ragdollRB;         // body of each collider, same order

  void ActivateRagdoll();
  void ActivateRigidbody();
  void ActivateVehicleRigidbody();

 protected:
  void Start() override;
};
