// Placement of a game object: local position, rotation and scale under an optional
// parent. World values are derived from the parent chain on demand. Every game object
// owns exactly one transform; children are listed in the order they were attached.
// World values are kept once worked out, until this transform or one above it changes;
// worldVersion() tells a cache outside (the physics sync) that they may have changed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkMoved();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    MarkMoved();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkMoved();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 position() const { return World().position; }
  Quat rotation() const { return World().rotation; }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // World scale, ignoring the skew a rotated parent with uneven scale would add.
  Vec3 lossyScale() const { return World().scale; }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  // Turns by Euler angles in degrees about the object's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }

  Transform* parent() const { return parent_; }
  Transform& root();
  // With worldPositionStays the object keeps its world placement; otherwise its local
  // values are kept and it moves with the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/' ("Body/Wheel").
  Transform* Find(std::string_view path) const;
  // Any descendant by name, depth first.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  // Differs from any earlier reading whenever the world placement may have changed since.
  std::uint64_t worldVersion() const { return worldVersion_; }

 private:
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
  };

  const Placement& World() const;
  // Everything below a stale transform is stale already, so the walk stops there.
  void MarkMoved();
  void Detach();

  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Placement world_;
  mutable bool worldStale_ = true;
  std::uint64_t worldVersion_ = NextVersion();

  static std::uint64_t NextVersion();
};

}  // namespace platform
