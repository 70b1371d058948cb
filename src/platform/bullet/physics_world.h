// The physics world: the engine service that keeps a Bullet world in step with the
// scene (see physics.h for what one fixed step does).
//
// Components register themselves when their object becomes active and leave when it
// is deactivated or destroyed. Where each collider belongs (which body, trigger or
// solid, enabled or not), its shape, its pose and its layer are read from the scene
// before every fixed step and query, since Transforms and layers do not announce
// changes; a body's settings are applied when they are set.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/bullet/collision_filter.h"
#include "platform/bullet/contact_tracker.h"
#include "platform/bullet/dynamics_world.h"
#include "platform/bullet/entries.h"
#include "platform/engine.h"

namespace platform::bullet {

class PhysicsWorld final : public EngineService {
 public:
  static constexpr int kSubSteps = 4;  // Bullet steps per fixed step
  // Solver passes per sub-step (Bullet's default is 10). With four sub-steps per fixed
  // step the joints hold as well on six; fewer lets the heavier vehicles' wheels give.
  static constexpr int kSolverIterations = 6;

  // The running engine's world, made on first use.
  static PhysicsWorld& Current();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnFixedStep(float fixedDeltaTime) override;

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);

  // The nearest body in the world on this Transform's object or above it, or null.
  Rigidbody* BodyAbove(const Transform& transform) const;
  // Rebuilds a body at once (kinematic flag or centre of mass changed).
  void Rebuild(BodyEntry& body);
  // What a sync is for: a query reads the broadphase at once; a fixed step refiles every
  // moved body itself in its first sub-step, so a teleport need not do it too.
  enum class SyncFor { Query, Step };
  // Brings Bullet up to date with the scene.
  void Sync(SyncFor purpose = SyncFor::Query);

  DynamicsWorld& dynamics() { return *world_; }
  LayerMatrix& layers() { return layers_; }
  // A layer rule changed: every pair is looked for again and every body wakes.
  void RefreshAllPairs();
  // A rule between these colliders changed.
  void RefreshPairs(Collider& a, Collider& b);

 private:
  static void BeforeSubStep(btDynamicsWorld* world, btScalar seconds);
  static void AfterSubStep(btDynamicsWorld* world, btScalar seconds);

  // Stepping (physics_world.cpp).
  void Drive(BodyEntry& body, float fraction, float seconds);
  void WriteBack();
  void FollowBody(BodyEntry& body);
  void ForgetBodyOn(const Rigidbody& body);
  void RemoveAll();

  // Keeping up with the scene (world_sync.cpp).
  void SyncCollider(ColliderEntry& entry);
  void SyncBody(BodyEntry& body, SyncFor purpose);
  void Unplace(ColliderEntry& entry);
  void Reshape(ColliderEntry& entry, Vec3 scale);
  void Place(ColliderEntry& entry);
  void SyncPose(ColliderEntry& entry);
  void RefileIfOutgrown(btCollisionObject& object);
  void SyncLayerAndMaterial(ColliderEntry& entry);
  void Teleport(BodyEntry& body, const btTransform& pose, SyncFor purpose);
  btTransform PoseOf(const ColliderEntry& entry) const;
  ColliderEntry::PoseSource PoseSourceOf(const ColliderEntry& entry) const;
  btCollisionObject* Holder(const ColliderEntry& entry) const;
  void Refresh(btCollisionObject& object);
  void WakeTouching(const btCollisionObject& object);

  // Joints (joints.cpp).
  void SyncJoint(JointEntry& joint);
  void TakeRestPose(JointEntry& joint, const BodyEntry& self, const BodyEntry* other);
  void MakeConstraint(JointEntry& joint, BodyEntry& self, BodyEntry* other);
  void DropConstraint(JointEntry& joint);

  // Bullet reads the filter and the matrix: they go after its objects.
  OverlapFilter filter_;
  LayerMatrix layers_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;

  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<JointEntry>> joints_;
  // The bodies above by their object's Transform: every collider looks its body up
  // before every step and query, and a component search per parent costs far more.
  std::unordered_map<const Transform*, Rigidbody*> bodyOn_;
  std::vector<BodyEntry*> writeOrder_;  // kept between steps so writing back allocates nothing
  std::uint64_t nextColliderId_ = 1;
  ContactTracker contacts_;
  int subStep_ = 0;
};

}  // namespace platform::bullet
