// Keeping Bullet up with the scene: where colliders belong, their shapes and poses,
// layers and materials, and bodies whose Transform was moved by the game.
#include <algorithm>

#include "platform/bullet/access.h"
#include "platform/bullet/body_builder.h"
#include "platform/bullet/convert.h"
#include "platform/bullet/physics_world.h"
#include "platform/gameobject.h"

namespace platform::bullet {
namespace {

bool Contains(const btVector3& outerLow, const btVector3& outerHigh, const btVector3& low, const btVector3& high) {
  for (int axis = 0; axis < 3; ++axis) {
    if (low[axis] < outerLow[axis] || high[axis] > outerHigh[axis]) return false;
  }
  return true;
}

void WakeBodyOf(const btCollisionObject* object) {
  if (const ObjectTag* tag = TagOf(object); tag && tag->body) tag->body->rb->activate();
}

}  // namespace

void PhysicsWorld::Sync(SyncFor purpose) {
  for (auto& collider : colliders_) SyncCollider(*collider);
  for (auto& body : bodies_) SyncBody(*body, purpose);
  for (auto& joint : joints_) SyncJoint(*joint);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
  Collider& collider = *entry.collider;
  const Vec3 scale = collider.transform().lossyScale();
  const bool reshape =
      !entry.builtOnce || entry.builtVersion != Access::ShapeVersion(collider) || !SameVec(scale, entry.builtScale);
  Rigidbody* body = collider.attachedRigidbody();
  BodyEntry* owner = body ? Access::Entry(*body) : nullptr;
  const bool moved = entry.owner != owner || entry.trigger != collider.isTrigger() || entry.enabled != collider.enabled();
  const bool missing = entry.enabled && !entry.placed && entry.built.shape;
  if (reshape || moved || missing) {
    // A collider switched off leaves its pairs silently, as if it had been removed.
    if (entry.enabled && !collider.enabled()) contacts_.Forget(entry.id);
    Unplace(entry);
    if (reshape) Reshape(entry, scale);
    entry.owner = owner;
    entry.trigger = collider.isTrigger();
    entry.enabled = collider.enabled();
    if (entry.enabled && entry.built.shape) Place(entry);
    return;
  }
  if (!entry.placed) return;
  SyncPose(entry);
  SyncLayerAndMaterial(entry);
}

void PhysicsWorld::Unplace(ColliderEntry& entry) {
  if (!entry.placed) return;
  entry.placed = false;
  if (entry.object) {
    world_->removeCollisionObject(entry.object.get());
    entry.object.reset();
    if (entry.owner) std::erase(entry.owner->triggers, &entry);
    return;
  }
  // The body must stop using the shape at once: it may be rebuilt or freed next.
  std::erase(entry.owner->solids, &entry);
  RebuildBody(*entry.owner, *world_);
}

void PhysicsWorld::Reshape(ColliderEntry& entry, Vec3 scale) {
  entry.built = BuildShape(*entry.collider, scale);
  if (entry.built.shape) entry.built.shape->setUserPointer(&entry);
  entry.builtOnce = true;
  entry.builtVersion = Access::ShapeVersion(*entry.collider);
  entry.builtScale = scale;
}

void PhysicsWorld::Place(ColliderEntry& entry) {
  entry.pose = PoseOf(entry);
  entry.poseSource = {};
  entry.layer = entry.collider->gameObject().layer();
  entry.seenStatic = MaterialOf(*entry.collider).staticFriction;
  entry.seenDynamic = MaterialOf(*entry.collider).dynamicFriction;
  entry.placed = true;
  if (entry.owner && !entry.trigger) {
    entry.owner->solids.push_back(&entry);
    entry.owner->shapeDirty = true;
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(entry.built.shape.get());
  entry.tag = {entry.owner, &entry};
  object->setUserPointer(&entry.tag);
  int flags = entry.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (entry.built.concave) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  object->setCollisionFlags(flags);
  if (entry.owner) {
    // A body's trigger moves with it every sub-step, asleep or not.
    object->setActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(entry.owner->objectPose() * entry.pose);
    entry.owner->triggers.push_back(&entry);
  } else {
    object->setActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(entry.pose);
  }
  world_->addCollisionObject(object.get());
  entry.object = std::move(object);
}

btTransform PhysicsWorld::PoseOf(const ColliderEntry& entry) const {
  const Transform& transform = entry.collider->transform();
  const btTransform world(ToBt(transform.rotation()), ToBt(transform.TransformPoint(entry.collider->center())));
  return entry.owner ? WorldPose(entry.owner->body->transform()).inverse() * world : world;
}

ColliderEntry::PoseSource PhysicsWorld::PoseSourceOf(const ColliderEntry& entry) const {
  return {entry.collider->transform().worldVersion(),
          entry.owner ? entry.owner->body->transform().worldVersion() : 0, entry.collider->center()};
}

void PhysicsWorld::SyncPose(ColliderEntry& entry) {
  // On its body's own object a collider keeps its place on the body until its shape
  // changes (which places it again); working it out every step is most of this sync.
  if (entry.owner && &entry.collider->transform() == &entry.owner->body->transform()) return;
  const ColliderEntry::PoseSource source = PoseSourceOf(entry);
  if (source == entry.poseSource) return;
  entry.poseSource = source;
  const btTransform pose = PoseOf(entry);
  if (SamePose(pose, entry.pose)) return;
  entry.pose = pose;
  if (!entry.object) {
    entry.owner->shapeDirty = true;
    return;
  }
  if (entry.owner) return;  // a body's trigger takes its new offset when the body is followed
  entry.object->setWorldTransform(pose);
  RefileIfOutgrown(*entry.object);
  WakeTouching(*entry.object);
}

// A spinning coin stays inside the bounds the broadphase already holds for it nearly
// always; filing it again every frame (out of Bullet's set of still objects and back)
// cost more than the rest of the sync. Looser bounds only ask for an exact test more.
void PhysicsWorld::RefileIfOutgrown(btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  // Bullet files every object with room for contacts that are about to happen.
  const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  const btBroadphaseProxy& filed = *object.getBroadphaseHandle();
  if (!Contains(filed.m_aabbMin, filed.m_aabbMax, low - reach, high + reach)) world_->updateSingleAabb(&object);
}

void PhysicsWorld::SyncLayerAndMaterial(ColliderEntry& entry) {
  if (const int layer = entry.collider->gameObject().layer(); layer != entry.layer) {
    entry.layer = layer;
    Refresh(*Holder(entry));
  }
  const PhysicMaterial& material = MaterialOf(*entry.collider);
  if (material.staticFriction != entry.seenStatic || material.dynamicFriction != entry.seenDynamic) {
    entry.seenStatic = material.staticFriction;
    entry.seenDynamic = material.dynamicFriction;
    WakeTouching(*Holder(entry));
  }
}

btCollisionObject* PhysicsWorld::Holder(const ColliderEntry& entry) const {
  return entry.object ? entry.object.get() : entry.owner->rb.get();
}

void PhysicsWorld::SyncBody(BodyEntry& body, SyncFor purpose) {
  if (body.shapeDirty) RebuildBody(body, *world_);
  const btTransform pose = WorldPose(body.body->transform());
  if (!SamePose(pose, body.lastPose)) Teleport(body, pose, purpose);
  if (body.moving) {
    if (body.rb->isKinematicObject()) {
      body.moveFrom = body.objectPose();
    } else {
      Teleport(body, body.moveTo, purpose);
      body.moving = false;
    }
  }
  FollowBody(body);
}

void PhysicsWorld::Teleport(BodyEntry& body, const btTransform& pose, SyncFor purpose) {
  btRigidBody& rb = *body.rb;
  const btTransform massPose = pose * body.centerOfMass;
  rb.setWorldTransform(massPose);
  // Also the pose Bullet derives a kinematic body's velocity from: a teleport pushes nothing.
  rb.setInterpolationWorldTransform(massPose);
  rb.activate();
  // Refiling costs most of a teleport; the step's first sub-step refiles active bodies.
  if (purpose == SyncFor::Query) world_->updateSingleAabb(&rb);
  body.lastPose = pose;
}

// The broadphase keeps its answers per pair: this object's pairs are found again.
void PhysicsWorld::Refresh(btCollisionObject& object) {
  WakeTouching(object);
  world_->refreshBroadphaseProxy(&object);
}

void PhysicsWorld::RefreshAllPairs() {
  btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) world_->refreshBroadphaseProxy(objects[i]);
  for (auto& body : bodies_) body->rb->activate();
}

void PhysicsWorld::RefreshPairs(Collider& a, Collider& b) {
  for (Collider* collider : {&a, &b}) {
    if (const ColliderEntry* entry = Access::Entry(*collider); entry && entry->placed) Refresh(*Holder(*entry));
  }
}

void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
  WakeBodyOf(&object);
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    if (manifold->getBody0() != &object && manifold->getBody1() != &object) continue;
    WakeBodyOf(manifold->getBody0());
    WakeBodyOf(manifold->getBody1());
  }
}

}  // namespace platform::bullet
