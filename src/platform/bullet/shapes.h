// Bullet shapes made from colliders, at the collider's world scale.
#pragma once

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <memory>

#include "platform/math.h"

namespace platform {
class Collider;
}

namespace platform::bullet {

struct BuiltShape {
  // Declared before the shape, which reads them: destroyed after it.
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;
  std::unique_ptr<btCollisionShape> shape;  // null for a mesh collider without triangles
  float volume = 0;       // cubic metres; 0 for a concave mesh (it carries no mass)
  float innerRadius = 0;  // metres from the centre to the nearest face; sizes the fast-motion sweep
  bool concave = false;
};

// `scale` is the object's world scale.
BuiltShape BuildShape(const Collider& collider, Vec3 scale);

}  // namespace platform::bullet
