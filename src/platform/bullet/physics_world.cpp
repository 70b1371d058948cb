/*
 * Keeps Bullet's bodies, colliders and joints in step with the components that register here. A
 * fixed step syncs from the scene, drives the bodies and advances Bullet once per sub-step, writes
 * poses back to the Transforms and then delivers contact events. The entry lists own the Bullet
 * side, while each component holds a raw pointer to its entry, so adding and removing must change
 * both together. Whatever Bullet still points to has to leave its world before the entry that owns
 * it is destroyed.
 */
#include "platform/bullet/physics_world.h"

#include <algorithm>

#include "platform/bullet/access.h"
#include "platform/bullet/body_builder.h"
#include "platform/bullet/contact_delivery.h"
#include "platform/bullet/convert.h"
#include "platform/gameobject.h"
#include "platform/log.h"

namespace platform::bullet {
namespace {

// A root gives 0, its child 1, its grandchild 2; WriteBack sorts by this.
int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
  return depth;
}

template <class T>
void EraseEntry(std::vector<std::unique_ptr<T>>& list, const T* entry) {
  // Matches by address and destroys the entry, so the caller's pointer dangles afterwards and
  // every other use of it has to come first.
  std::erase_if(list, [entry](const std::unique_ptr<T>& item) { return item.get() == entry; });
}

btTransform Blend(const btTransform& from, const btTransform& to, btScalar fraction) {
  return btTransform(from.getRotation().slerp(to.getRotation(), fraction),
                     from.getOrigin().lerp(to.getOrigin(), fraction));
}

// Bullet's pools default to 4096 contact manifolds and as many collision algorithms,
// about 4 MiB written through at start; a race keeps a few dozen pairs touching, and
// beyond the pools Bullet allocates as it goes.
constexpr int kPooledPairs = 256;

std::unique_ptr<btDefaultCollisionConfiguration> MakeCollisionConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Get<PhysicsWorld>(); }

// Each Bullet part takes raw pointers to those before it. Members are built in the order the
// header declares them and destroyed in reverse, so the world goes before what it points to;
// reordering the fields would break that.
PhysicsWorld::PhysicsWorld(Engine& /*engine*/)
    : configuration_(MakeCollisionConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())) {
  InstallContactHooks();
  dispatcher_->setNearCallback(&NearPhase);
  world_->setGravity(kGravity);
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Only what moves needs new bounds each sub-step; static colliders get theirs when
  // their Transform moves.
  world_->setForceUpdateAllAabbs(false);
  // The last argument picks the callback before (true) or after (false) Bullet's step. Both calls
  // store this as the world's user info, which the static callbacks cast back.
  world_->setInternalTickCallback(&BeforeSubStep, this, true);
  world_->setInternalTickCallback(&AfterSubStep, this, false);
}

// The entry lists are declared after world_ and so die before it. Without this call Bullet's world
// would still list freed objects when its own destructor walks them.
PhysicsWorld::~PhysicsWorld() { RemoveAll(); }

void PhysicsWorld::RemoveAll() {
  // Constraints refer to rigid bodies, so they go first. Clearing each component's pointer keeps
  // its later destructor from calling into a world that is gone.
  for (auto& joint : joints_) {
    DropConstraint(*joint);
    Access::Entry(*joint->joint) = nullptr;
  }
  for (auto& collider : colliders_) {
    if (collider->object) world_->removeCollisionObject(collider->object.get());
    Access::Entry(*collider->collider) = nullptr;
  }
  for (auto& body : bodies_) {
    if (body->inWorld) world_->removeRigidBody(body->rb.get());
    Access::Entry(*body->body) = nullptr;
  }
  joints_.clear();
  colliders_.clear();
  bodies_.clear();
  bodyOn_.clear();
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  Sync(SyncFor::Step);
  const float seconds = fixedDeltaTime / kSubSteps;
  for (subStep_ = 0; subStep_ < kSubSteps; ++subStep_) {
    // With four sub-steps the fractions are 0.25, 0.5, 0.75 and 1, so a kinematic body ends
    // exactly on its target.
    const float fraction = static_cast<float>(subStep_ + 1) / kSubSteps;
    for (auto& body : bodies_) Drive(*body, fraction, seconds);
    // Zero as the maximum makes Bullet take one step of just this length, without saving up time
    // or interpolating.
    world_->stepSimulation(seconds, 0);
  }
  WriteBack();
  // Callbacks may change anything, including these lists: the events are a copy.
  Deliver(contacts_.EndStep());
}

// Kinematic moves are spread over the sub-steps so Bullet gives the body the velocity
// that pushes what is in the way; forces act in every sub-step.
void PhysicsWorld::Drive(BodyEntry& body, float fraction, float seconds) {
  btRigidBody& rb = *body.rb;
  if (rb.isKinematicObject()) {
    // Blends the object's pose and only then adds the centre of mass offset, because Bullet's body
    // sits at the centre of mass while moveFrom and moveTo describe the object.
    if (body.moving) rb.setWorldTransform(Blend(body.moveFrom, body.moveTo, fraction) * body.centerOfMass);
    return;
  }
  if (!body.force.isZero()) rb.applyCentralForce(body.force);
  if (!body.torque.isZero()) rb.applyTorque(body.torque);
  if (!body.acceleration.isZero()) {
    // Mass plays no part. At 10 m/s² and a 0.02 s fixed step each sub-step adds 0.05 m/s, 0.2 in
    // all. The linear factor cancels the axes it holds at zero.
    rb.setLinearVelocity(rb.getLinearVelocity() + body.acceleration * seconds * rb.getLinearFactor());
  }
  if (!body.angularAcceleration.isZero()) {
    rb.setAngularVelocity(rb.getAngularVelocity() + body.angularAcceleration * seconds * rb.getAngularFactor());
  }
}

void PhysicsWorld::BeforeSubStep(btDynamicsWorld* world, btScalar /*seconds*/) {
  auto& self = *static_cast<PhysicsWorld*>(world->getWorldUserInfo());
  for (auto& body : self.bodies_) {
    body->velocityBeforeSubStep = body->rb->getLinearVelocity();
    self.FollowBody(*body);
  }
}

void PhysicsWorld::AfterSubStep(btDynamicsWorld* world, btScalar /*seconds*/) {
  auto& self = *static_cast<PhysicsWorld*>(world->getWorldUserInfo());
  // Motion is limited before contacts are scanned; subStep_ is the loop counter of OnFixedStep and
  // tells the tracker which sub-step it sees.
  for (auto& body : self.bodies_) LimitMotion(*body);
  self.contacts_.Scan(*self.dispatcher_, self.subStep_);
}

void PhysicsWorld::FollowBody(BodyEntry& body) {
  // Triggers are collision objects of their own, which Bullet does not carry along with the body.
  // Their bounds are updated by hand since the world does not refresh all bounds itself.
  if (body.triggers.empty()) return;
  const btTransform pose = body.objectPose();
  for (ColliderEntry* trigger : body.triggers) {
    trigger->object->setWorldTransform(pose * trigger->pose);
    world_->updateSingleAabb(trigger->object.get());
  }
}

// Parents first, so a child body's world pose is not moved again by its parent.
void PhysicsWorld::WriteBack() {
  writeOrder_.clear();
  for (auto& body : bodies_) writeOrder_.push_back(body.get());
  // The stable sort keeps bodies of equal depth in the order they were added.
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyEntry* a, const BodyEntry* b) {
    return Depth(a->body->transform()) < Depth(b->body->transform());
  });
  for (BodyEntry* body : writeOrder_) {
    const bool kinematic = body->rb->isKinematicObject();
    // A kinematic body takes its target itself, free of rounding from the blend; others are
    // written only if their pose differs from the last one written, which leaves resting
    // Transforms untouched.
    const btTransform pose = kinematic ? body->moveTo : body->objectPose();
    if ((kinematic ? body->moving : !SamePose(pose, body->lastPose))) {
      Transform& transform = body->body->transform();
      transform.SetPosition(ToVec3(pose.getOrigin()));
      transform.SetRotation(ToQuat(pose.getRotation()));
      body->lastPose = pose;
    }
    // Cleared once all sub-steps have used them and before contact callbacks run, so a force added
    // in a callback counts for the next step.
    body->moving = false;
    body->force = body->torque = body->acceleration = body->angularAcceleration = btVector3(0, 0, 0);
  }
}

void PhysicsWorld::Add(Rigidbody& body) {
  auto entry = std::make_unique<BodyEntry>();
  entry->body = &body;
  entry->world = this;
  entry->tag.body = entry.get();
  Access::Entry(body) = entry.get();
  RebuildBody(*entry, *world_);
  bodies_.push_back(std::move(entry));
  // Keeps the body already listed if the object has two.
  bodyOn_.try_emplace(&body.transform(), &body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  BodyEntry* entry = Access::Entry(body);
  if (!entry) return;
  for (auto& joint : joints_) {
    if (joint->self == entry || joint->other == entry) DropConstraint(*joint);
  }
  // Solids keep their entries but lose their place and owner, while triggers also lose their
  // collision object.
  for (ColliderEntry* solid : entry->solids) {
    solid->placed = false;
    solid->owner = nullptr;
  }
  for (ColliderEntry* trigger : entry->triggers) {
    world_->removeCollisionObject(trigger->object.get());
    trigger->object.reset();
    trigger->placed = false;
    trigger->owner = nullptr;
  }
  if (entry->inWorld) world_->removeRigidBody(entry->rb.get());
  // Read before the entry is destroyed, so the component can still report its velocity without a
  // Bullet body.
  Access::StoredVelocity(body) = ToVec3(entry->rb->getLinearVelocity());
  Access::StoredAngularVelocity(body) = ToVec3(entry->rb->getAngularVelocity());
  Access::Entry(body) = nullptr;
  EraseEntry(bodies_, entry);
  // Has to follow EraseEntry: the search for a successor walks bodies_ and would otherwise find
  // this body again.
  ForgetBodyOn(body);
}

Rigidbody* PhysicsWorld::BodyAbove(const Transform& transform) const {
  for (const Transform* t = &transform; t; t = t->parent()) {
    if (const auto it = bodyOn_.find(t); it != bodyOn_.end()) return it->second;
  }
  return nullptr;
}

// Another body on the same object, if any, takes its place.
void PhysicsWorld::ForgetBodyOn(const Rigidbody& body) {
  const Transform* transform = &body.transform();
  if (const auto it = bodyOn_.find(transform); it == bodyOn_.end() || it->second != &body) return;
  bodyOn_.erase(transform);
  for (const auto& other : bodies_) {
    if (&other->body->transform() == transform) {
      bodyOn_.emplace(transform, other->body);
      return;
    }
  }
}

void PhysicsWorld::Add(Collider& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->world = this;
  // Ids only rise and are not reused, so a new collider is not mistaken for a removed one.
  entry->id = nextColliderId_++;
  Access::Entry(collider) = entry.get();
  colliders_.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderEntry* entry = Access::Entry(collider);
  if (!entry) return;
  contacts_.Forget(entry->id);
  Unplace(*entry);
  Access::Entry(collider) = nullptr;
  EraseEntry(colliders_, entry);
}

void PhysicsWorld::Add(HingeJoint& joint) {
  // Only reported; the joint is registered all the same.
  if (!joint.GetComponent<Rigidbody>()) {
    Debug::LogError("HingeJoint on '" + joint.name() + "' needs a Rigidbody on the same object");
  }
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &joint;
  entry->world = this;
  Access::Entry(joint) = entry.get();
  joints_.push_back(std::move(entry));
}

void PhysicsWorld::Remove(HingeJoint& joint) {
  JointEntry* entry = Access::Entry(joint);
  if (!entry) return;
  DropConstraint(*entry);
  Access::Entry(joint) = nullptr;
  EraseEntry(joints_, entry);
}

void PhysicsWorld::Rebuild(BodyEntry& body) {
  RebuildBody(body, *world_);
  // Puts the triggers at the rebuilt body's pose at once instead of in the next sub-step.
  FollowBody(body);
}

}  // namespace platform::bullet
