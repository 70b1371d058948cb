// Turning a Rigidbody's settings and solid colliders into its Bullet rigid body.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/bullet/entries.h"

namespace platform::bullet {

inline const btVector3 kGravity{0, -9.81f, 0};  // m/s^2

// Rebuilds the body's shape, mass distribution and centre of mass from its solids and
// puts it (back) into the world, keeping the object's pose and the body's motion.
void RebuildBody(BodyEntry& body, btDiscreteDynamicsWorld& world);
// Mass, kinematic flag, drag, gravity, freeze constraints and sleep thresholds from
// the component. A change of the kinematic flag needs RebuildBody instead.
void ApplySettings(BodyEntry& body);
// After every sub-step: the angular speed cap and the freeze constraints.
void LimitMotion(BodyEntry& body);

}  // namespace platform::bullet
