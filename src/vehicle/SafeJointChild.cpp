/*
 * Binds the joints to the parent's body first and detaches last, since the parent can no longer be
 * looked up once the node is free. If no body is found, the node stays attached and its joints
 * untouched.
 */
#include "vehicle/SafeJointChild.h"

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/physics_joints.h"

void SafeJointChild::Awake() {
  platform::Transform* parent = transform().parent();
  if (!parentRb && parent) parentRb = parent->gameObject().GetComponent<platform::Rigidbody>();
  if (!parentRb) {
    platform::Debug::Log("[SafeJointChild] Tidak menemukan Rigidbody di parent!");
    return;
  }
  for (platform::HingeJoint* joint : gameObject().GetComponents<platform::HingeJoint>()) {
    joint->SetConnectedBody(parentRb.get());
  }
  transform().SetParent(nullptr, true);
  platform::Debug::Log("[SafeJointChild] Berhasil dilepas dari hierarki. Joint tetap terhubung ke: " + parentRb->name());
}
