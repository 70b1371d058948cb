// Colliders: the shapes of the physics world.
//
// A collider on an object with a `Rigidbody`, or on a child of one without a body of
// its own, is part of the nearest such body's shape and moves with it; a collider with
// no body above it is static (moving its Transform moves it). Shapes take the object's
// world scale. A trigger collider never pushes: it reports what overlaps it through
// OnTriggerEnter/Stay/Exit. Solid colliders report OnCollisionEnter/Stay/Exit when at
// least one side is a non-kinematic body; triggers report when at least one side has a
// body. Reports go to the enabled behaviours on the collider's object and on the
// object of its body.
//
// Everything here may change at run time (enabled, trigger, size, material, the
// object's layer); the world picks changes up before the next fixed step or query.
// A collider that is disabled, deactivated or destroyed leaves its pairs silently:
// neither side gets an Exit for it, and no report names it afterwards.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics_types.h"
#include "platform/render.h"

namespace platform {

namespace bullet {
struct Access;
struct ColliderEntry;
}  // namespace bullet

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // Offset of the shape in the object's local units; zero.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 local) { center_ = local; }

  // The material as shared with other colliders; none means the default (0.6, 0.6).
  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
  // This collider's own material, copied from the shared one on first use, so a change
  // here touches no other collider.
  PhysicMaterial& material();

  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;

 protected:
  Collider() = default;
  // Subclasses call this when their shape's size changes.
  void MarkShapeChanged() { ++shapeVersion_; }

 private:
  friend struct bullet::Access;
  void OnActivated() override;
  void OnDeactivated() override;

  bool enabled_ = true;
  bool isTrigger_ = false;
  Vec3 center_;
  std::shared_ptr<PhysicMaterial> material_;
  bool ownsMaterial_ = false;
  unsigned shapeVersion_ = 0;
  std::vector<Ref<Collider>> ignored_;  // pairs switched off with Physics::IgnoreCollision
  bullet::ColliderEntry* entry_ = nullptr;
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float localUnits);

 private:
  float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  // Edge lengths in local units; (1, 1, 1).
  Vec3 size() const { return size_; }
  void SetSize(Vec3 localUnits);

 private:
  Vec3 size_ = Vec3::one();
};

class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float radius() const { return radius_; }
  void SetRadius(float localUnits);
  // End to end, caps included.
  float height() const { return height_; }
  void SetHeight(float localUnits);
  Direction direction() const { return direction_; }
  void SetDirection(Direction axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  Direction direction_ = Direction::Y;
};

// Triangles in local space (the terrain strip). A concave mesh is meant for static and
// kinematic shapes: it adds no mass to a moving body and never meets another concave
// mesh. A convex one uses the hull of the vertices and may move freely. Contacts on
// edges between neighbouring triangles are smoothed so wheels roll over them.
class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  std::shared_ptr<const Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace platform
