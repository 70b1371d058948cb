/*
 * Builds the Bullet shape for a collider at a given scale, along with the volume and inner radius
 * that describe its size. BuildShape picks the maker by the collider's actual type and gives the
 * sizes of simple shapes a lower bound, so flat or zero ones still work. A mesh with nothing
 * usable yields a result without a shape, which callers have to expect. The result also owns the
 * triangle data that a concave shape merely points to, so they must be kept together.
 */
#include "platform/bullet/shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "platform/bullet/convert.h"
#include "platform/physics_colliders.h"

namespace platform::bullet {
namespace {

constexpr float kMinExtent = 1e-4f;      // metres; keeps degenerate sizes out of Bullet
constexpr float kDefaultMargin = 0.04f;  // Bullet's convex margin, metres

float Component(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float Sphere(float radius) { return 4.0f / 3.0f * mathf::kPi * radius * radius * radius; }

BuiltShape MakeSphere(const SphereCollider& collider, Vec3 scale) {
  // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2,
  // 3) becomes 1.5.
  const float radius = std::max(collider.radius() * std::max({scale.x, scale.y, scale.z}), kMinExtent);
  BuiltShape built;
  built.shape = std::make_unique<btSphereShape>(radius);
  built.volume = Sphere(radius);
  built.innerRadius = radius;
  return built;
}

BuiltShape MakeBox(const BoxCollider& collider, Vec3 scale) {
  // Bullet wants half sizes. A size of (2, 1, 0) at scale 1 becomes (1, 0.5, 0.0001).
  Vec3 half = Scale(Abs(collider.size()), scale) * 0.5f;
  half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
  const float smallest = std::min({half.x, half.y, half.z});
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // A thin box keeps its outer size; the margin must fit inside it.
  box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
  BuiltShape built;
  built.shape = std::move(box);
  built.volume = 8 * half.x * half.y * half.z;
  built.innerRadius = smallest;
  return built;
}

BuiltShape MakeCapsule(const CapsuleCollider& collider, Vec3 scale) {
  const int axis = static_cast<int>(collider.direction());
  // The remainders give the two axes across the capsule: for axis 1 they are 2 and 0. The larger
  // one widens the radius so that the caps stay round.
  const float radial = std::max(Component(scale, (axis + 1) % 3), Component(scale, (axis + 2) % 3));
  const float radius = std::max(collider.radius() * radial, kMinExtent);
  // Bullet's height is the straight part between the two cap centres.
  const float straight = std::max(0.0f, collider.height() * Component(scale, axis) - 2 * radius);
  BuiltShape built;
  if (axis == 0) built.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
  else if (axis == 1) built.shape = std::make_unique<btCapsuleShape>(radius, straight);
  else built.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
  // A cylinder plus two half spheres. Radius 0.5 and height 2 leave a straight part of 1 and a
  // volume of about 0.785 + 0.524 = 1.309. A height of 0.6 would leave less than nothing, so it is
  // held at 0 and the capsule is a sphere.
  built.volume = mathf::kPi * radius * radius * straight + Sphere(radius);
  built.innerRadius = radius;
  return built;
}

BuiltShape MakeHull(const Mesh& mesh, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  // The false puts off updating the bounds, which would otherwise run over all points again for
  // each one added; recalcLocalAabb then does it once.
  for (Vec3 v : mesh.vertices) hull->addPoint(ToBt(Scale(v, scale)), false);
  hull->recalcLocalAabb();
  btVector3 low, high;
  hull->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 size = high - low;
  BuiltShape built;
  built.shape = std::move(hull);
  // The volume is that of the box around the hull, Bullet's margin included, so it is an upper
  // estimate.
  built.volume = size.x() * size.y() * size.z();
  built.innerRadius = std::max(kMinExtent, std::min({size.x(), size.y(), size.z()}) / 2);
  return built;
}

BuiltShape MakeTriangleMesh(const Mesh& mesh, Vec3 scale) {
  auto triangles = std::make_unique<btTriangleMesh>();
  // A mirroring scale turns the triangles inside out; swapping two corners keeps
  // their faces pointing outwards.
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  const std::size_t count = mesh.vertices.size();
  // Leftover indices that do not fill a triangle are ignored: seven indices make two triangles.
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const std::uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // An index past the vertices drops only its own triangle.
    if (a >= count || b >= count || c >= count) continue;
    const btVector3 pa = ToBt(Scale(mesh.vertices[a], scale));
    const btVector3 pb = ToBt(Scale(mesh.vertices[b], scale));
    const btVector3 pc = ToBt(Scale(mesh.vertices[c], scale));
    if (mirrored) triangles->addTriangle(pa, pc, pb);
    else triangles->addTriangle(pa, pb, pc);
  }
  if (triangles->getNumTriangles() == 0) return {};
  BuiltShape built;
  // The shape keeps a pointer to the triangles. Moving the unique_ptr into the result below leaves
  // their address unchanged.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  built.edgeInfo = std::make_unique<btTriangleInfoMap>();
  // Records how neighbouring triangles meet, so contacts on edges inside a surface can be told
  // from real corners. The shape points to this map as well.
  btGenerateInternalEdgeInfo(shape.get(), built.edgeInfo.get());
  built.triangles = std::move(triangles);
  built.shape = std::move(shape);
  built.concave = true;
  return built;
}

BuiltShape MakeMesh(const MeshCollider& collider, Vec3 scale) {
  const auto& mesh = collider.sharedMesh();
  if (!mesh || mesh->vertices.empty()) return {};
  return collider.convex() ? MakeHull(*mesh, scale) : MakeTriangleMesh(*mesh, scale);
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, Vec3 scale) {
  BuiltShape built;
  // Simple shapes are symmetric and take the scale without its sign. A mesh needs the sign, since
  // mirroring changes its form.
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) built = MakeSphere(*sphere, Abs(scale));
  else if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) built = MakeBox(*box, Abs(scale));
  else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) built = MakeCapsule(*capsule, Abs(scale));
  else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) built = MakeMesh(*mesh, scale);
  return built;
}

}  // namespace platform::bullet
