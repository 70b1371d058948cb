// Hinge joints: one turning axis between two bodies.
//
// A `HingeJoint` sits on an object with a `Rigidbody` and holds that body to its
// connected body (or to a fixed point in the world when there is none) so they may only
// turn about `axis` through `anchor`. The pose the two bodies have when the joint comes
// into the world (or when anchor, axis or connected body change) is its rest pose:
// `angle` is 0 there. Limits and spring are read every fixed step, so they may be
// changed at any time. The joined bodies do not collide with each other.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform {

namespace bullet {
struct Access;
struct JointEntry;
}  // namespace bullet

class Rigidbody;

struct JointLimits {
  float min = 0;  // degrees from the rest pose
  float max = 0;  // degrees; the joint keeps between the smaller and the larger of the two
};

struct JointSpring {
  float spring = 0;          // torque per radian away from the target, N m / rad
  float damper = 0;          // torque per radian per second of turning, N m s / rad
  float targetPosition = 0;  // degrees from the rest pose
};

class HingeJoint final : public Component {
 public:
  HingeJoint() = default;
  ~HingeJoint() override;

  bool useLimits = false;
  JointLimits limits;
  bool useSpring = false;
  JointSpring spring;

  // In the object's local units; zero.
  Vec3 anchor() const { return anchor_; }
  void SetAnchor(Vec3 local);
  // In the object's local axes; +x.
  Vec3 axis() const { return axis_; }
  void SetAxis(Vec3 local);
  // Null joins the body to the world.
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  // Degrees from the rest pose in (-180, 180]; 0 while the joint is not in the world.
  float angle() const;

 private:
  friend struct bullet::Access;
  void OnActivated() override;
  void OnDeactivated() override;
  void MarkConfigChanged() { ++configVersion_; }

  Vec3 anchor_;
  Vec3 axis_ = Vec3::right();
  Ref<Rigidbody> connectedBody_;
  unsigned configVersion_ = 0;
  bullet::JointEntry* entry_ = nullptr;
};

}  // namespace platform
