/*
 * Builds vertex and index lists on the CPU; it makes no GL calls. Round shapes are described as a
 * profile of rings that AddRevolution sweeps around the y axis, while flat faces go in through
 * AddQuad and AddCap. These helpers append to the Geometry they are given and count their indices
 * from the vertices already in it, so several parts can share one Geometry. MeshGeometry instead
 * copies a custom mesh into the same layout and leaves out triangles it cannot index.
 */
#include "platform/gl/gl_shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

constexpr int kSegments = 32;  // around the y axis
constexpr int kRings = 16;     // pole to pole of a sphere

std::uint32_t Next(const Geometry& g) { return static_cast<std::uint32_t>(g.vertices.size()); }

void AddQuad(Geometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // Split along the a-c diagonal, so the corners must come in order around the edge.
  g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

Vec3 AroundY(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// A band of rings of a body of revolution: each ring is (radius, y, normal y).
struct Ring {
  float radius, y, normalY;
};

// Needs at least two rings: v is r / (rings - 1), which would be 0 / 0 for a single one.
void AddRevolution(Geometry& g, const std::vector<Ring>& rings) {
  const std::uint32_t first = Next(g);
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = rings[r];
    // The normal has length 1, so this is its horizontal part; the max keeps a rounding error past
    // 1 from giving NaN.
    const float side = std::sqrt(std::max(0.0f, 1 - ring.normalY * ring.normalY));
    // The first column is repeated after the full turn, 33 vertices per ring, so u reaches 1 at
    // the seam instead of running back to 0 across the last segment.
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 2 * mathf::kPi * static_cast<float>(s) / kSegments;
      g.vertices.push_back({AroundY(angle, ring.radius, ring.y), AroundY(angle, side, ring.normalY),
                            {static_cast<float>(s) / kSegments, static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
    }
  }
  const auto stride = static_cast<std::uint32_t>(kSegments + 1);
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
      // With 33 vertices per ring, ring 1 and segment 2 start at first + 35, and the same column
      // of the next ring is at first + 68.
      const std::uint32_t a = first + r * stride + s;
      AddQuad(g, a, a + stride, a + stride + 1, a + 1);
    }
  }
}

// The rim is added again rather than shared with the side, because a cap's normals point along y
// and the side's point outwards.
void AddCap(Geometry& g, float y, float normalY) {
  const std::uint32_t centre = Next(g);
  g.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= kSegments; ++s) {
    const float angle = 2 * mathf::kPi * static_cast<float>(s) / kSegments;
    g.vertices.push_back({AroundY(angle, 0.5f, y), {0, normalY, 0}, {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
    g.indices.insert(g.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
}

// Rings of a half sphere of radius 0.5 centred at `centreY`, from the pole to the equator.
std::vector<Ring> HemisphereRings(float centreY, bool top) {
  std::vector<Ring> rings;
  for (int r = 0; r <= kRings / 2; ++r) {
    // r = 0 gives radius 0 and a vertical normal; r = 8 gives radius 0.5 and a level one.
    const float polar = mathf::kPi * 0.5f * static_cast<float>(r) / (kRings / 2);  // 0 at the pole
    const float normalY = std::cos(polar) * (top ? 1.0f : -1.0f);
    rings.push_back({0.5f * std::sin(polar), centreY + 0.5f * normalY, normalY});
  }
  if (top) return rings;
  std::reverse(rings.begin(), rings.end());
  return rings;
}

}  // namespace

Geometry BoxGeometry() {
  Geometry g;
  const Vec3 normals[6] = {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()};
  for (const Vec3& n : normals) {
    // Two axes spanning the face.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3::right() : Vec3::up();
    // u must not be parallel to n or this product would be zero, hence right instead of up for the
    // top and bottom faces.
    const Vec3 v = Cross(n, u);
    const std::uint32_t first = Next(g);
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& c : corners) {
      g.vertices.push_back({(n + u * c.x + v * c.y) * 0.5f, n, {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f}});
    }
    AddQuad(g, first, first + 1, first + 2, first + 3);
  }
  return g;
}

Geometry SphereGeometry() {
  Geometry g;
  std::vector<Ring> rings;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = mathf::kPi * static_cast<float>(r) / kRings;
    // y is -0.5, 0 and 0.5 at r = 0, 8 and 16, so the rings rise from the bottom pole.
    rings.push_back({0.5f * std::sin(polar), -0.5f * std::cos(polar), -std::cos(polar)});
  }
  AddRevolution(g, rings);
  return g;
}

Geometry CylinderGeometry() {
  Geometry g;
  AddRevolution(g, {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
  AddCap(g, 0.5f, 1);
  AddCap(g, -0.5f, -1);
  return g;
}

Geometry CapsuleGeometry(float heightPerDiameter) {
  // Heights below 1 count as 1 and leave no straight part; a height of 2 gives 0.5, so the half
  // spheres are centred at y = -0.5 and 0.5.
  const float half = std::max(heightPerDiameter, 1.0f) * 0.5f - 0.5f;  // half the straight part
  std::vector<Ring> rings = HemisphereRings(-half, false);
  const std::vector<Ring> top = HemisphereRings(half, true);
  rings.insert(rings.end(), top.rbegin(), top.rend());
  Geometry g;
  AddRevolution(g, rings);
  return g;
}

Geometry QuadGeometry() {
  Geometry g;
  const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (const Vec2& c : corners) g.vertices.push_back({{c.x, c.y, 0}, Vec3::back(), {c.x + 0.5f, c.y + 0.5f}});
  AddQuad(g, 0, 1, 2, 3);
  return g;
}

Geometry MeshGeometry(const Mesh& mesh) {
  Geometry g;
  const auto uvAt = [&](std::size_t i) { return i < mesh.uv.size() ? mesh.uv[i] : Vec2{}; };
  // Normals are used only if there is exactly one per vertex; otherwise they are ignored and the
  // flat path is taken.
  const bool smooth = mesh.normals.size() == mesh.vertices.size();
  if (smooth) {
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) g.vertices.push_back({mesh.vertices[i], mesh.normals[i], uvAt(i)});
  }
  // One or two indices left over at the end do not make a triangle and are ignored.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const std::uint32_t* tri = &mesh.triangles[t];
    if (std::any_of(tri, tri + 3, [&](std::uint32_t i) { return i >= mesh.vertices.size(); })) continue;
    if (smooth) {
      g.indices.insert(g.indices.end(), tri, tri + 3);
      continue;
    }
    const Vec3 a = mesh.vertices[tri[0]], b = mesh.vertices[tri[1]], c = mesh.vertices[tri[2]];
    const Vec3 normal = Cross(b - a, c - a).normalized();
    for (int k = 0; k < 3; ++k) {
      // Read before the vertex is added, so the index is that of the vertex pushed next; flat
      // triangles share no vertices.
      g.indices.push_back(Next(g));
      g.vertices.push_back({mesh.vertices[tri[k]], normal, uvAt(tri[k])});
    }
  }
  return g;
}

}  // namespace platform::gl
