// The backend's way to the physics components' private state: the world's records and
// the change counters the components keep for it.
#pragma once

#include <vector>

#include "platform/handle.h"
#include "platform/physics.h"

namespace platform::bullet {

// Reaches into the private fields of the physics components through stateless static functions, so
// the backend can use them without public setters. Where a function returns a reference, the
// backend can replace the field itself, as with the entry pointer that ties a component to its
// record. The overloads for const components hand back a copy of that pointer, which still leads
// to a record that can be changed.
struct Access {
  static BodyEntry*& Entry(Rigidbody& body) { return body.entry_; }
  static BodyEntry* Entry(const Rigidbody& body) { return body.entry_; }
  static ColliderEntry*& Entry(Collider& collider) { return collider.entry_; }
  static ColliderEntry* Entry(const Collider& collider) { return collider.entry_; }
  static JointEntry*& Entry(HingeJoint& joint) { return joint.entry_; }

  static unsigned ShapeVersion(const Collider& collider) { return collider.shapeVersion_; }
  static std::vector<Ref<Collider>>& Ignored(Collider& collider) { return collider.ignored_; }
  static const std::vector<Ref<Collider>>& Ignored(const Collider& collider) { return collider.ignored_; }

  // The two Custom flags say whether the value beside them counts. SetCenterOfMass and
  // SetInertiaRotation only read that value, despite their names, so test the flag first, as
  // ComputeMassFrame does.
  static bool CustomCenterOfMass(const Rigidbody& body) { return body.customCenterOfMass_; }
  static Vec3 SetCenterOfMass(const Rigidbody& body) { return body.centerOfMass_; }
  static bool CustomInertiaRotation(const Rigidbody& body) { return body.customInertiaRotation_; }
  static Quat SetInertiaRotation(const Rigidbody& body) { return body.inertiaTensorRotation_; }
  static Vec3& StoredVelocity(Rigidbody& body) { return body.velocity_; }
  static Vec3& StoredAngularVelocity(Rigidbody& body) { return body.angularVelocity_; }

  static unsigned ConfigVersion(const HingeJoint& joint) { return joint.configVersion_; }
};

}  // namespace platform::bullet
