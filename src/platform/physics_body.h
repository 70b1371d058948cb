// Rigid bodies: the moving things of the physics world.
//
// A `Rigidbody` makes its object move under gravity, forces and contacts. The
// colliders on its object and on children without a body of their own are its shape.
// While the object is active the body lives in the engine's physics world; every fixed
// step the world reads the object's Transform (a changed Transform teleports the body),
// simulates, and writes the new pose back. Settings made before the object is active
// are kept and apply once it is.
//
// Forces: Force and Acceleration modes act over the next fixed step (call them from
// FixedUpdate); Impulse and VelocityChange change the velocity at once. A body not in
// the world, and a kinematic one, ignores forces. Kinematic bodies follow their
// Transform (a teleport) or MovePosition / MoveRotation (a smooth move over the next
// fixed step that pushes what is in the way); a moving body given MovePosition jumps
// there at the next step.
//
// `ConstantForce` pushes and turns its object's body every fixed step while enabled.
#pragma once

#include <limits>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_types.h"

namespace platform {

namespace bullet {
struct Access;
struct BodyEntry;
}  // namespace bullet

class Rigidbody final : public Component {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Rigidbody() = default;
  ~Rigidbody() override;

  // Defaults: 1 kg; no drag, angular drag 0.05 (shares of speed lost per second, as
  // rates); gravity on; not kinematic; nothing frozen; at most 7 rad/s of spin (infinity
  // for none); no limit on the speed of leaving an overlap.
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  float maxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
  void SetMaxDepenetrationVelocity(float metresPerSecond);

  // Local to the object; computed from the colliders until set.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  // Local rotation of the principal axes of inertia; computed until set.
  Quat inertiaTensorRotation() const;
  void SetInertiaTensorRotation(Quat local);
  Vec3 worldCenterOfMass() const;

  Vec3 velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  // The object's pose as the physics world holds it.
  Vec3 position() const;
  Quat rotation() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` along the line to the centre of mass, with that
  // line's start lowered by `upwardsModifier` metres so the push also lifts. The
  // strength falls off linearly to 0 at `radius`; beyond it nothing happens; a radius
  // of 0 means full strength at any distance.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  void MovePosition(Vec3 world);
  void MoveRotation(Quat world);

 private:
  friend struct bullet::Access;
  void OnActivated() override;
  void OnDeactivated() override;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7;
  float maxDepenetrationVelocity_ = kInfinity;
  bool customCenterOfMass_ = false;
  Vec3 centerOfMass_;
  bool customInertiaRotation_ = false;
  Quat inertiaTensorRotation_;
  Vec3 velocity_;         // kept while the body is not in the world
  Vec3 angularVelocity_;  // kept while the body is not in the world
  bullet::BodyEntry* entry_ = nullptr;
};

class ConstantForce final : public Behaviour {
 public:
  Vec3 force;           // world, newtons; zero
  Vec3 relativeForce;   // in the object's axes, newtons; zero
  Vec3 torque;          // world, newton metres; zero
  Vec3 relativeTorque;  // in the object's axes, newton metres; zero

 protected:
  void FixedUpdate() override;
};

}  // namespace platform
