// The built-in shapes as triangles, made in code: a unit box, sphere, cylinder,
// capsule and quad centred on the origin (extent 1 in every direction, the capsule
// `heightPerDiameter` tall), and custom meshes brought into the same vertex layout.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace platform::gl {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct Geometry {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

Geometry BoxGeometry();
Geometry SphereGeometry();
Geometry CylinderGeometry();
// Diameter 1 across x and z; caps included in the height.
Geometry CapsuleGeometry(float heightPerDiameter);
// Spans x and y, faces -z.
Geometry QuadGeometry();
// Vertices as given; without normals every triangle gets its own flat ones.
Geometry MeshGeometry(const Mesh& mesh);

}  // namespace platform::gl
