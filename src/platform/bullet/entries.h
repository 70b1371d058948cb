// The physics world's records of the components it holds, and what the Bullet objects
// made for them point back to.
//
// Bodies get one Bullet rigid body whose shape holds their solid colliders (a compound
// shape, or the single collider's own shape when it sits at the centre of mass, which
// lets Bullet sweep fast bodies). Trigger colliders and static colliders get a Bullet
// collision object each; a body's triggers follow it every sub-step.
#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bullet/shapes.h"
#include "platform/math.h"

namespace platform {
class Collider;
class HingeJoint;
class Rigidbody;
}  // namespace platform

namespace platform::bullet {

class PhysicsWorld;
struct BodyEntry;
struct ColliderEntry;

// What a Bullet collision object stands for; every object's user pointer holds one.
struct ObjectTag {
  BodyEntry* body = nullptr;          // the body it moves with; null when static
  ColliderEntry* collider = nullptr;  // its one collider; null for a body's shape
};

struct ColliderEntry {
  Collider* collider = nullptr;
  PhysicsWorld* world = nullptr;
  std::uint64_t id = 0;  // registration order; orders reports and query results

  BuiltShape built;
  bool builtOnce = false;
  unsigned builtVersion = 0;
  Vec3 builtScale;

  // Where it was put when last synchronised (also while it has no shape to place);
  // `placed` tells whether it is in the world: in its owner's shape (a solid with an
  // owner) or in its own object.
  bool enabled = false;
  bool placed = false;
  BodyEntry* owner = nullptr;
  bool trigger = false;
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  btTransform pose = btTransform::getIdentity();  // in the owner's object frame, else in the world
  // What `pose` was last worked out from: while none of it changes, neither does the pose.
  struct PoseSource {
    std::uint64_t placement = 0;  // never a transform's version: the first sync works it out
    std::uint64_t ownerPlacement = 0;
    Vec3 center;
    bool operator==(const PoseSource&) const = default;
  } poseSource;

  int layer = 0;             // as last seen; a change refreshes its pairs
  float seenStatic = -1;     // friction as last seen; a change wakes what touches it
  float seenDynamic = -1;
};

struct BodyEntry {
  Rigidbody* body = nullptr;
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
  std::unique_ptr<btRigidBody> rb;
  ObjectTag tag;
  bool inWorld = false;
  bool directShape = false;  // rb uses solids[0]'s shape itself
  bool shapeDirty = true;    // solids, their poses, mass or centre of mass changed
  std::vector<ColliderEntry*> solids;  // in compound child order
  std::vector<ColliderEntry*> triggers;

  btTransform centerOfMass = btTransform::getIdentity();  // the mass frame in the object frame
  btVector3 inertiaPerKg{1, 1, 1};  // principal moments of inertia per kilogram, m^2
  unsigned frameRevision = 0;  // counts changes of centerOfMass; joints re-anchor on it
  btTransform lastPose = btTransform::getIdentity();  // object pose last exchanged with the Transform

  // What the game asked for during the current fixed step.
  btVector3 force{0, 0, 0};
  btVector3 torque{0, 0, 0};
  btVector3 acceleration{0, 0, 0};
  btVector3 angularAcceleration{0, 0, 0};
  bool moving = false;  // a MovePosition / MoveRotation target is set
  btTransform moveFrom = btTransform::getIdentity();
  btTransform moveTo = btTransform::getIdentity();  // object poses

  btVector3 velocityBeforeSubStep{0, 0, 0};

  btTransform objectPose() const { return rb->getWorldTransform() * centerOfMass.inverse(); }
};

struct JointEntry {
  HingeJoint* joint = nullptr;
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyEntry* self = nullptr;   // the bodies the constraint was made with
  BodyEntry* other = nullptr;
  unsigned selfRevision = 0;
  unsigned otherRevision = 0;

  // The rest pose, kept while the joint is in the world and its set-up stays.
  bool hasRest = false;
  unsigned restVersion = 0;
  const Rigidbody* restSelf = nullptr;
  const Rigidbody* restOther = nullptr;
  btTransform frameInSelf = btTransform::getIdentity();   // in the body's object frame
  btTransform frameInOther = btTransform::getIdentity();  // in the connected object's frame, else the world's
};

// The collider a contact point or hit belongs to: an object's own collider, or the
// child of a body's shape.
inline ColliderEntry* ColliderAt(const btCollisionObject* object, int childIndex) {
  const auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  const BodyEntry* body = tag->body;
  if (!body || body->solids.empty()) return nullptr;
  if (body->directShape) return body->solids.front();
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->solids.size()) return nullptr;
  return body->solids[static_cast<std::size_t>(childIndex)];
}

inline const ObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

}  // namespace platform::bullet
