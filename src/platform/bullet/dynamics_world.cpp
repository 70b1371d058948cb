/*
 * Adjusts contact points between Bullet's collision detection and its solver. Each call to
 * solveConstraints visits the dispatcher's manifolds and the predictive ones, rewrites friction
 * and limits depth on their points, then hands over to the base solver, which reads those values.
 * Both removal overrides drop predictive contacts before the base class takes the object out.
 */
#include "platform/bullet/dynamics_world.h"

#include <algorithm>
#include <limits>

#include "platform/bullet/collision_filter.h"
#include "platform/bullet/entries.h"
#include "platform/physics.h"

namespace platform::bullet {
namespace {

// Relative speed along the surfaces above which two contacts count as sliding, m/s.
constexpr btScalar kSlidingSpeed = 0.1f;

btScalar MaxDepenetration(const btCollisionObject* object) {
  const ObjectTag* tag = TagOf(object);
  // Infinity sets no limit, so against static ground the moving body's own limit decides the
  // minimum.
  return tag && tag->body ? tag->body->body->maxDepenetrationVelocity() : std::numeric_limits<btScalar>::infinity();
}

btVector3 PointVelocity(const btCollisionObject* object, const btVector3& worldPoint) {
  const btRigidBody* body = btRigidBody::upcast(object);
  if (!body) return {0, 0, 0};
  return body->getVelocityInLocalPoint(worldPoint - body->getCenterOfMassPosition());
}

bool Sliding(const btPersistentManifold& manifold, const btManifoldPoint& point) {
  const btVector3 relative = PointVelocity(manifold.getBody0(), point.getPositionWorldOnA()) -
                             PointVelocity(manifold.getBody1(), point.getPositionWorldOnB());
  const btVector3& normal = point.m_normalWorldOnB;
  // With normal (0, 1, 0), a relative velocity of (0.3, -2, 0) leaves (0.3, 0, 0); its square 0.09
  // exceeds 0.01, so it slides.
  const btVector3 tangential = relative - normal * normal.dot(relative);
  return tangential.length2() > kSlidingSpeed * kSlidingSpeed;
}

btScalar Friction(const ColliderEntry* entry, bool sliding) {
  static const PhysicMaterial kDefault;
  const PhysicMaterial& material = entry ? MaterialOf(*entry->collider) : kDefault;
  return sliding ? material.dynamicFriction : material.staticFriction;
}

}  // namespace

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  releasePredictiveContacts();
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* collisionObject) {
  releasePredictiveContacts();
  btDiscreteDynamicsWorld::removeCollisionObject(collisionObject);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  btDispatcher* dispatcher = getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    PrepareManifold(*dispatcher->getManifoldByIndexInternal(i), solverInfo);
  }
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) PrepareManifold(*m_predictiveManifolds[i], solverInfo);
  btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void DynamicsWorld::PrepareManifold(btPersistentManifold& manifold, const btContactSolverInfo& solverInfo) {
  const btCollisionObject* object0 = manifold.getBody0();
  const btCollisionObject* object1 = manifold.getBody1();
  if (!object0->hasContactResponse() || !object1->hasContactResponse()) return;
  // The solver pushes an overlap apart at up to erp * depth / dt; a shallower depth
  // keeps that push within the slower body's limit.
  const btScalar maxPush = std::min(MaxDepenetration(object0), MaxDepenetration(object1));
  // The larger factor gives the smaller permitted depth, so the limit holds whichever one the
  // solver applies.
  const btScalar erp = std::max(solverInfo.m_erp, solverInfo.m_erp2);
  // With a push limit of 1 m/s, a step of 0.01 s and erp 0.2, the depth stops at -0.05 m.
  const btScalar deepest = -maxPush * solverInfo.m_timeStep / erp;
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    btManifoldPoint& point = manifold.getContactPoint(p);
    const bool sliding = Sliding(manifold, point);
    // Worked out afresh for every solve, since a point that Bullet keeps may change between
    // sticking and sliding.
    point.m_combinedFriction = (Friction(ColliderAt(object0, point.m_index0), sliding) +
                                Friction(ColliderAt(object1, point.m_index1), sliding)) / 2;
    // Overlap is negative, so max makes it shallower; gaps stay as they are.
    point.m_distance1 = std::max(point.m_distance1, deepest);
  }
}

}  // namespace platform::bullet
