#include "platform/bullet/collision_filter.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>
#include <span>

#include "platform/bullet/access.h"
#include "platform/bullet/physics_world.h"
#include "platform/gameobject.h"

namespace platform::bullet {
namespace {

bool Ignores(const Collider& a, const Collider& b) {
  const auto& ignored = Access::Ignored(a);
  return std::any_of(ignored.begin(), ignored.end(), [&](const Ref<Collider>& c) { return c.get() == &b; });
}

// The colliders an object holds.
std::span<ColliderEntry* const> CollidersOf(const ObjectTag& tag) {
  if (tag.collider) return {&tag.collider, 1};
  return tag.body->solids;
}

bool AnyPairTouches(const ObjectTag& a, const ObjectTag& b) {
  for (const ColliderEntry* ca : CollidersOf(a)) {
    for (const ColliderEntry* cb : CollidersOf(b)) {
      if (CanTouch(*ca, *cb)) return true;
    }
  }
  return false;
}

bool IsTrigger(const ObjectTag& tag) { return tag.collider && tag.collider->trigger; }
bool IsMovingBody(const ObjectTag& tag) { return tag.body && !tag.body->rb->isKinematicObject(); }

bool ChildPair(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const auto* a = static_cast<const ColliderEntry*>(shape0->getUserPointer());
  const auto* b = static_cast<const ColliderEntry*>(shape1->getUserPointer());
  return !a || !b || CanTouch(*a, *b);
}

// The edge fix turns a contact's normal to the triangle's but leaves the point on the
// convex shape where the old normal met it; on a rolling wheel that point is moving
// into the ground, which kicks the wheel up. The contact is re-seated on the convex
// shape's lowest point along the new normal.
void ReseatOnConvex(btManifoldPoint& point, const btCollisionObjectWrapper& convex,
                    const btCollisionObjectWrapper& mesh, const btVector3& onTriangle) {
  const btCollisionShape* shape = convex.getCollisionShape();
  if (!shape->isConvex()) return;
  const btTransform& pose = convex.getWorldTransform();
  const btVector3 normal = point.m_normalWorldOnB;
  const btVector3 local = static_cast<const btConvexShape*>(shape)->localGetSupportingVertex(
      pose.getBasis().transpose() * -normal);
  const btVector3 lowest = pose * local;
  const btScalar distance = (lowest - onTriangle).dot(normal);
  point.m_positionWorldOnA = lowest;
  point.m_localPointA = local;
  point.m_positionWorldOnB = lowest - normal * distance;
  point.m_localPointB = mesh.getWorldTransform().invXform(point.m_positionWorldOnB);
  point.m_distance1 = distance;
}

bool SmoothInternalEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                         int /*index0*/, const btCollisionObjectWrapper* wrap1, int part1, int index1) {
  // Bullet always puts the triangle mesh on the second side of a mesh contact.
  const btVector3 normal = point.m_normalWorldOnB;
  const btVector3 onTriangle = point.m_positionWorldOnB;
  btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
  if (point.m_normalWorldOnB != normal) ReseatOnConvex(point, *wrap0, *wrap1, onTriangle);
  return true;
}

bool BothConvex(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  return static_cast<const btCollisionObject*>(a.m_clientObject)->getCollisionShape()->isConvex() &&
         static_cast<const btCollisionObject*>(b.m_clientObject)->getCollisionShape()->isConvex();
}

bool HasContactPoints(const btBroadphasePair& pair) {
  // Kept between calls: the list is needed for every pair of every sub-step.
  static btManifoldArray manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) {
    if (manifolds[i]->getNumContacts() > 0) return true;
  }
  return false;
}

}  // namespace

void NearPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy& a = *pair.m_pProxy0;
  const btBroadphaseProxy& b = *pair.m_pProxy1;
  // A new pair runs once all the same: its contact record is made then, in the order
  // the solver goes through them. Compound and mesh pairs always run: their test also
  // drops the records of parts that have moved apart, which changes that order.
  const bool apart = !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
  if (pair.m_algorithm && apart && BothConvex(a, b) && !HasContactPoints(pair)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void LayerMatrix::Set(int a, int b, bool collide) {
  const std::uint32_t bitA = 1u << Index(a), bitB = 1u << Index(b);
  if (collide) {
    rows_[Index(a)] |= bitB;
    rows_[Index(b)] |= bitA;
  } else {
    rows_[Index(a)] &= ~bitB;
    rows_[Index(b)] &= ~bitA;
  }
}

bool CanTouch(const ColliderEntry& a, const ColliderEntry& b) {
  const int layerA = a.collider->gameObject().layer(), layerB = b.collider->gameObject().layer();
  return a.world->layers().Collide(layerA, layerB) && !Ignores(*a.collider, *b.collider);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b) return true;
  if (a->body && a->body == b->body) return false;
  if (!a->body && !b->body) return false;
  if (!IsTrigger(*a) && !IsTrigger(*b) && !IsMovingBody(*a) && !IsMovingBody(*b)) return false;
  return AnyPairTouches(*a, *b);
}

void InstallContactHooks() {
  gCompoundChildShapePairCallback = &ChildPair;
  gCompoundCompoundChildShapePairCallback = &ChildPair;
  gContactAddedCallback = &SmoothInternalEdges;
}

const PhysicMaterial& MaterialOf(const Collider& collider) {
  static const PhysicMaterial kDefault;
  const auto& material = collider.sharedMaterial();
  return material ? *material : kDefault;
}

}  // namespace platform::bullet
