// Bullet's discrete dynamics world with the engine's contact rules applied just
// before every solve: friction is the average of the two colliders' materials (the
// static values while the surfaces stick, the dynamic ones while they slide), and the
// push out of an overlap is held to the bodies' maximum depenetration speed.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  void PrepareManifold(btPersistentManifold& manifold, const btContactSolverInfo& solverInfo);
};

}  // namespace platform::bullet
