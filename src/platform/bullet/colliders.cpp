/*
 * Connects the collider components to the physics world and holds their setters. Activation
 * registers a collider and deactivation or destruction removes it; in between, a non-null entry_
 * marks it as registered. Shape setters store the value and mark the shape as changed, without
 * touching Bullet themselves.
 */
#include <algorithm>

#include "platform/bullet/access.h"
#include "platform/bullet/physics_world.h"
#include "platform/gameobject.h"

namespace platform {

Collider::~Collider() {
  if (entry_) entry_->world->Remove(*this);
}

void Collider::OnActivated() { bullet::PhysicsWorld::Current().Add(*this); }

void Collider::OnDeactivated() {
  if (entry_) entry_->world->Remove(*this);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

// The first call replaces the shared material with a private copy, or a default one if there was
// none, so edits reach this collider alone. SetSharedMaterial drops that ownership, and the next
// call copies again.
PhysicMaterial& Collider::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<PhysicMaterial>(material_ ? *material_ : PhysicMaterial{});
    ownsMaterial_ = true;
  }
  return *material_;
}

// The nearest body in the world on this object or above it.
Rigidbody* Collider::attachedRigidbody() const {
  if (entry_) return entry_->world->BodyAbove(transform());
  // An unregistered collider has no world to ask, so it climbs the parents itself, passing over
  // bodies that have no entry.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && bullet::Access::Entry(*body)) return body;
  }
  return nullptr;
}

void SphereCollider::SetRadius(float localUnits) {
  radius_ = std::max(localUnits, 0.0f);
  MarkShapeChanged();
}

void BoxCollider::SetSize(Vec3 localUnits) {
  size_ = localUnits;
  MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float localUnits) {
  radius_ = std::max(localUnits, 0.0f);
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float localUnits) {
  height_ = std::max(localUnits, 0.0f);
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Direction axis) {
  direction_ = axis;
  MarkShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  MarkShapeChanged();
}

}  // namespace platform
