// Bullet's discrete dynamics world with the engine's contact rules applied just
// before every solve: friction is the average of the two colliders' materials (the
// static values while the surfaces stick, the dynamic ones while they slide), and the
// push out of an overlap is held to the bodies' maximum depenetration speed.
//
// Removing an object also lets go of the step's predictive (continuous collision)
// contacts: Bullet keeps them, outside any pair, until the next step, and one that
// names a removed object would point at freed memory for whoever walks the
// dispatcher's contacts before then. The next step makes them afresh.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* collisionObject) override;

 protected:
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  void PrepareManifold(btPersistentManifold& manifold, const btContactSolverInfo& solverInfo);
};

}  // namespace platform::bullet
