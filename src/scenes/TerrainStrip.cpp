#include "scenes/TerrainStrip.h"

#include "platform/physics.h"

using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

namespace {

void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // a-b-c and c-b-d, counter-clockwise seen from the side the normal points to.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
  mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void AddSurface(Mesh& mesh, const TrackProfile& track) {
  const float half = track.width * 0.5f;
  for (std::size_t i = 0; i + 1 < track.points.size(); ++i) {
    const Vec2 p = track.points[i], q = track.points[i + 1];
    AddQuad(mesh, {-half, p.y, p.x}, {-half, q.y, q.x}, {half, p.y, p.x}, {half, q.y, q.x});
  }
}

// The earth's face at x = side (+1 or -1 times half the width), facing away from the track.
void AddSide(Mesh& mesh, const TrackProfile& track, float side) {
  const float x = side * track.width * 0.5f;
  const float bottom = track.lowestY() - track.groundDepth;
  for (std::size_t i = 0; i + 1 < track.points.size(); ++i) {
    const Vec2 p = track.points[i], q = track.points[i + 1];
    if (q.x <= p.x) continue;  // a wall has no side face
    const Vec3 topP{x, p.y, p.x}, topQ{x, q.y, q.x}, lowP{x, bottom, p.x}, lowQ{x, bottom, q.x};
    if (side > 0) AddQuad(mesh, topP, topQ, lowP, lowQ);
    else AddQuad(mesh, topP, lowP, topQ, lowQ);
  }
}

void AddMeshRenderer(platform::GameObject& object, std::shared_ptr<const Mesh> mesh, platform::Color colour) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->meshKind = platform::MeshRenderer::MeshKind::Custom;
  renderer->mesh = std::move(mesh);
  renderer->material().color = colour;
}

}  // namespace

std::shared_ptr<Mesh> BuildSurfaceMesh(const TrackProfile& track) {
  auto mesh = std::make_shared<Mesh>();
  AddSurface(*mesh, track);
  return mesh;
}

std::shared_ptr<Mesh> BuildEarthMesh(const TrackProfile& track) {
  auto mesh = std::make_shared<Mesh>();
  AddSide(*mesh, track, 1);
  AddSide(*mesh, track, -1);
  return mesh;
}

platform::GameObject* MakeTerrainStrip(const TrackProfile& track, platform::Transform* parent) {
  platform::GameObject* terrain = platform::GameObject::Create("Terrain");
  if (parent) terrain->transform().SetParent(parent, false);
  std::shared_ptr<Mesh> surface = BuildSurfaceMesh(track);
  terrain->AddComponent<platform::MeshCollider>()->SetSharedMesh(surface);
  AddMeshRenderer(*terrain, std::move(surface), track.surfaceColour);
  platform::GameObject* earth = platform::GameObject::Create("Earth");
  earth->transform().SetParent(&terrain->transform(), false);
  AddMeshRenderer(*earth, BuildEarthMesh(track), track.earthColour);
  return terrain;
}
