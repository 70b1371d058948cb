/*
 * Turns local placements into world ones and back, caching each world result. A setter stores
 * local values and calls MarkMoved, which flags the subtree; the next read through World() climbs
 * to the nearest fresh ancestor and recomputes on the way back down. World setters first convert
 * into the parent's space, so the local values stay the source of everything else.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/gameobject.h"

namespace platform {

// One counter serves all transforms, so no two changes share a number, even on different objects.
std::uint64_t Transform::NextVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

const Transform::Placement& Transform::World() const {
  if (!worldStale_) return world_;
  if (parent_) {
    const Placement& above = parent_->World();
    // Scale, then rotate, then shift: under an unrotated parent at x = 10 with scale 2, local x =
    // 3 lands at 16.
    world_.position = above.position + above.rotation * Scale(above.scale, localPosition_);
    world_.rotation = (above.rotation * localRotation_).normalized();
    world_.scale = Scale(above.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldStale_ = false;
  return world_;
}

void Transform::MarkMoved() {
  if (worldStale_) return;
  worldStale_ = true;
  worldVersion_ = NextVersion();
  for (Transform* child : children_) child->MarkMoved();
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  MarkMoved();
}

void Transform::SetRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
  MarkMoved();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 unrotated = rotation().inverse() * (world - position());
  // An axis scaled to 0 has no inverse; it yields 0 instead of a division by zero.
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0};
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // A parent from its own subtree would close a loop, and walks such as root() would not end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  // Read before Detach, while the old parent still counts. The read also clears the stale flag,
  // without which MarkMoved below would return early.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  MarkMoved();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
    MarkMoved();
  }
  owner_.OnParentChanged();
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A later sibling of the same name may hold the rest: with two children called Body,
    // "Body/Wheel" tries the second when the first has no Wheel.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace platform
