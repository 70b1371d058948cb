// The Physics facade: ray casts, overlap tests and the contact rules between layers
// and between colliders.
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <string>

#include "platform/bullet/access.h"
#include "platform/bullet/convert.h"
#include "platform/bullet/physics_world.h"
#include "platform/gameobject.h"
#include "platform/log.h"

namespace platform {
namespace {

using bullet::ColliderEntry;

constexpr float kLongestRay = 100000;  // metres; Bullet's ray math loses precision beyond

bool OnMaskedLayer(const ColliderEntry& entry, std::uint32_t layerMask) {
  // Masking with 31 keeps the shift within the 32 bits. Layer 3 with mask 8 gives 8 >> 3 = 1, a
  // match; with mask 4 it gives 0.
  return (layerMask >> (entry.collider->gameObject().layer() & 31) & 1u) != 0;
}

// The nearest hit on a masked layer; Bullet's own filter works per object, not per
// collider of a compound shape.
class NearestHit final : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestHit(std::uint32_t layerMask) : layerMask_(layerMask) {}
  // Lets every object through Bullet's group check, because one compound can hold colliders on
  // several layers and only addSingleResult knows which was hit.
  bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child's index in the triangle index. A plain shape
    // brings no shape info and gets -1.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* entry = bullet::ColliderAt(result.m_collisionObject, child);
    // Returning the old fraction leaves the ray as long as it was, so a collider behind one that
    // is masked out can still be found.
    if (!entry || !OnMaskedLayer(*entry, layerMask_)) return m_closestHitFraction;
    // Shortens the ray to this hit, so later results can only be nearer.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    collider = entry->collider;
    return result.m_hitFraction;
  }

  btVector3 normal{0, 0, 0};
  Collider* collider = nullptr;

 private:
  std::uint32_t layerMask_;
};

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, std::uint32_t layerMask) : probe_(probe), layerMask_(layerMask) {}
  bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/, int index0,
                           const btCollisionObjectWrapper* wrap1, int /*part1*/, int index1) override {
    // A positive distance is a gap between the shapes, not an overlap.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the probe is recognised by its address and the
    // index is taken from the other side.
    const bool probeFirst = wrap0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
    // A compound's child comes with its own shape; a mesh's triangle does not.
    auto* entry = static_cast<ColliderEntry*>(other->getCollisionShape()->getUserPointer());
    if (!entry) entry = bullet::ColliderAt(other->getCollisionObject(), probeFirst ? index1 : index0);
    if (entry && OnMaskedLayer(*entry, layerMask_)) found.push_back(entry);
    return 0;
  }

  std::vector<ColliderEntry*> found;

 private:
  const btCollisionObject& probe_;
  std::uint32_t layerMask_;
};

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < LayerMask::kCount) return true;
  Debug::LogError("Physics: layer " + std::to_string(layer) + " is not between 0 and 31");
  return false;
}

bool Contains(const std::vector<Ref<Collider>>& list, const Collider& collider) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<Collider>& c) { return c.get() == &collider; });
}

void SetIgnored(Collider& self, Collider& other, bool ignore) {
  auto& list = bullet::Access::Ignored(self);
  // Drops the old entry first, so a collider is listed at most once, and clears out references
  // that have become null on the way.
  std::erase_if(list, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
  if (ignore) list.emplace_back(&other);
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  const Vec3 unit = direction.normalized();
  const float length = std::min(maxDistance, kLongestRay);
  // The negated test also turns away a NaN distance, which std::min passes through. An infinite
  // distance has already become kLongestRay. A direction without length cannot be cast.
  if (unit.sqrMagnitude() == 0 || !(length > 0)) return false;
  auto& world = bullet::PhysicsWorld::Current();
  // Transforms may have changed since the last step, and the ray would otherwise meet the
  // colliders where they used to be.
  world.Sync();
  const btVector3 from = bullet::ToBt(origin), to = bullet::ToBt(origin + unit * length);
  NearestHit nearest(layerMask);
  world.dynamics().rayTest(from, to, nearest);
  // On a miss the caller's hit keeps its old values.
  if (!nearest.collider) return false;
  // The fraction runs along the clamped ray: 0.25 of a 40 m ray is 10 m.
  const float distance = nearest.m_closestHitFraction * length;
  hit = {origin + unit * distance, bullet::ToVec3(nearest.normal.normalized()), distance, nearest.collider,
         nearest.collider->attachedRigidbody()};
  return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 position, float radius, std::uint32_t layerMask) {
  auto& world = bullet::PhysicsWorld::Current();
  world.Sync();
  // Zero and negative radii become a tiny sphere, which acts as a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives on the stack and is not added to the world; contactTest only compares it with
  // what is there.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::ToBt(position)));
  OverlapCollector collector(probe, layerMask);
  world.dynamics().contactTest(&probe, collector);
  auto& found = collector.found;
  // One collider can report several contact points. Sorting by id brings its repeats together for
  // std::unique and makes the order independent of Bullet's: ids 7, 3, 7 become 3, 7.
  std::sort(found.begin(), found.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<Collider*> colliders;
  for (const ColliderEntry* entry : found) colliders.push_back(entry->collider);
  return colliders;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
  auto& world = bullet::PhysicsWorld::Current();
  // Collide is the opposite of ignore, so unequal values mean the rule already holds. Leaving here
  // spares a refresh that wakes every body.
  if (world.layers().Collide(layer1, layer2) != ignore) return;
  world.layers().Set(layer1, layer2, !ignore);
  world.RefreshAllPairs();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return !bullet::PhysicsWorld::Current().layers().Collide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore) {
  // A collider is not paired with itself, and an unchanged rule needs no new pair search.
  if (&collider1 == &collider2 || GetIgnoreCollision(collider1, collider2) == ignore) return;
  // Both colliders list each other, so GetIgnoreCollision can look in just the first one's list
  // whichever way round it is asked.
  SetIgnored(collider1, collider2, ignore);
  SetIgnored(collider2, collider1, ignore);
  bullet::PhysicsWorld::Current().RefreshPairs(collider1, collider2);
}

bool Physics::GetIgnoreCollision(const Collider& collider1, const Collider& collider2) {
  return Contains(bullet::Access::Ignored(collider1), collider2);
}

}  // namespace platform
