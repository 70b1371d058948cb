// Hinge joints as Bullet six-axis constraints: all three positions locked, two turns
// locked, the turn about the hinge axis free, limited or sprung. Bullet's first body is
// the connected one (or the fixed world), the second the joint's own. Bullet counts that
// turn the other way round from the engine (whose angle grows as the joint's body turns
// positively about the axis), so angles change sign on the way in and out.
#include <algorithm>

#include "platform/bullet/access.h"
#include "platform/bullet/convert.h"
#include "platform/bullet/physics_world.h"
#include "platform/gameobject.h"

namespace platform {

using bullet::Access;

HingeJoint::~HingeJoint() {
  if (entry_) entry_->world->Remove(*this);
}

void HingeJoint::OnActivated() { bullet::PhysicsWorld::Current().Add(*this); }

void HingeJoint::OnDeactivated() {
  if (entry_) entry_->world->Remove(*this);
}

void HingeJoint::SetAnchor(Vec3 local) {
  anchor_ = local;
  MarkConfigChanged();
}

void HingeJoint::SetAxis(Vec3 local) {
  axis_ = local;
  MarkConfigChanged();
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  MarkConfigChanged();
}

float HingeJoint::angle() const {
  if (!entry_ || !entry_->constraint) return 0;
  entry_->constraint->calculateTransforms();
  return -mathf::kRad2Deg * entry_->constraint->getAngle(0);
}

}  // namespace platform

namespace platform::bullet {
namespace {

constexpr int kHingeTurn = 3;  // Bullet's index of the turn about the constraint's x axis

void ApplyLimitsAndSpring(btGeneric6DofSpring2Constraint& constraint, const HingeJoint& joint) {
  // A lower limit above the upper one leaves the turn free.
  btScalar low = 1, high = -1;
  if (joint.useLimits) {
    low = -mathf::kDeg2Rad * std::max(joint.limits.min, joint.limits.max);
    high = -mathf::kDeg2Rad * std::min(joint.limits.min, joint.limits.max);
  }
  constraint.setAngularLowerLimit(btVector3(low, 0, 0));
  constraint.setAngularUpperLimit(btVector3(high, 0, 0));
  constraint.enableSpring(kHingeTurn, joint.useSpring);
  if (!joint.useSpring) return;
  constraint.setStiffness(kHingeTurn, joint.spring.spring);
  constraint.setDamping(kHingeTurn, joint.spring.damper);
  constraint.setEquilibriumPoint(kHingeTurn, -mathf::kDeg2Rad * joint.spring.targetPosition);
}

}  // namespace

void PhysicsWorld::SyncJoint(JointEntry& joint) {
  const HingeJoint& component = *joint.joint;
  const Rigidbody* selfBody = component.GetComponent<Rigidbody>();
  const Rigidbody* otherBody = component.connectedBody();
  BodyEntry* self = selfBody ? Access::Entry(*selfBody) : nullptr;
  BodyEntry* other = otherBody ? Access::Entry(*otherBody) : nullptr;
  if (!self || (otherBody && !other) || self == other) {
    DropConstraint(joint);
    return;
  }
  if (!joint.hasRest || joint.restVersion != Access::ConfigVersion(component) || joint.restSelf != selfBody ||
      joint.restOther != otherBody) {
    DropConstraint(joint);
    TakeRestPose(joint, *self, other);
  }
  if (!joint.constraint || joint.self != self || joint.other != other || joint.selfRevision != self->frameRevision ||
      (other && joint.otherRevision != other->frameRevision)) {
    DropConstraint(joint);
    MakeConstraint(joint, *self, other);
  }
  ApplyLimitsAndSpring(*joint.constraint, component);
}

void PhysicsWorld::TakeRestPose(JointEntry& joint, const BodyEntry& self, const BodyEntry* other) {
  const HingeJoint& component = *joint.joint;
  const Vec3 axis = component.axis().sqrMagnitude() > 0 ? component.axis().normalized() : Vec3::right();
  const Vec3 anchor = Scale(component.transform().lossyScale(), component.anchor());
  joint.frameInSelf = btTransform(shortestArcQuat(btVector3(1, 0, 0), ToBt(axis)), ToBt(anchor));
  const btTransform world = self.objectPose() * joint.frameInSelf;
  joint.frameInOther = other ? other->objectPose().inverse() * world : world;
  joint.hasRest = true;
  joint.restVersion = Access::ConfigVersion(component);
  joint.restSelf = self.body;
  joint.restOther = other ? other->body : nullptr;
}

void PhysicsWorld::MakeConstraint(JointEntry& joint, BodyEntry& self, BodyEntry* other) {
  const btTransform inSelf = self.centerOfMass.inverse() * joint.frameInSelf;
  const btTransform inBase = other ? other->centerOfMass.inverse() * joint.frameInOther : joint.frameInOther;
  btRigidBody& base = other ? *other->rb : btTypedConstraint::getFixedBody();
  auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(base, *self.rb, inBase, inSelf, RO_XYZ);
  constraint->setLinearLowerLimit(btVector3(0, 0, 0));
  constraint->setLinearUpperLimit(btVector3(0, 0, 0));
  world_->addConstraint(constraint.get(), true);
  // Contacts the two bodies had before the joint would still push them apart.
  Refresh(*self.rb);
  joint.constraint = std::move(constraint);
  joint.self = &self;
  joint.other = other;
  joint.selfRevision = self.frameRevision;
  joint.otherRevision = other ? other->frameRevision : 0;
}

void PhysicsWorld::DropConstraint(JointEntry& joint) {
  if (joint.constraint) world_->removeConstraint(joint.constraint.get());
  joint.constraint.reset();
  joint.self = nullptr;
  joint.other = nullptr;
}

}  // namespace platform::bullet
