#include "scenes/TerrainStrip.h"

#include <algorithm>

#include "platform/physics.h"

using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

namespace {

// The top layer (grass, sand, loose rock) is this deep on the side faces, metres.
constexpr float kTopLayerDepth = 0.45f;

struct Corner {
  Vec3 at;
  float surfaceY;  // the height of the ground above this corner
};

void AddQuad(Mesh& mesh, Corner a, Corner b, Corner c, Corner d) {
  // a-b-c and c-b-d, counter-clockwise seen from the side the normal points to.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Corner& corner : {a, b, c, d}) {
    mesh.vertices.push_back(corner.at);
    // The ground's pattern is painted by metres below the surface.
    mesh.uv.push_back({0, corner.surfaceY - corner.at.y});
  }
  mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void AddSurface(Mesh& mesh, const TrackProfile& track) {
  const float half = track.width * 0.5f;
  for (std::size_t i = 0; i + 1 < track.points.size(); ++i) {
    const Vec2 p = track.points[i], q = track.points[i + 1];
    // A wall's face is painted down from its top edge, like the side faces.
    const bool wall = q.x <= p.x;
    const float topP = wall ? std::max(p.y, q.y) : p.y, topQ = wall ? topP : q.y;
    AddQuad(mesh, {{-half, p.y, p.x}, topP}, {{-half, q.y, q.x}, topQ}, {{half, p.y, p.x}, topP}, {{half, q.y, q.x}, topQ});
  }
}

// The earth's face at x = side (+1 or -1 times half the width), facing away from the track.
void AddSide(Mesh& mesh, const TrackProfile& track, float side) {
  const float x = side * track.width * 0.5f;
  const float bottom = track.lowestY() - track.groundDepth;
  for (std::size_t i = 0; i + 1 < track.points.size(); ++i) {
    const Vec2 p = track.points[i], q = track.points[i + 1];
    if (q.x <= p.x) continue;  // a wall has no side face
    const Corner topP{{x, p.y, p.x}, p.y}, topQ{{x, q.y, q.x}, q.y}, lowP{{x, bottom, p.x}, p.y}, lowQ{{x, bottom, q.x}, q.y};
    if (side > 0) AddQuad(mesh, topP, topQ, lowP, lowQ);
    else AddQuad(mesh, topP, lowP, topQ, lowQ);
  }
}

void AddMeshRenderer(platform::GameObject& object, std::shared_ptr<const Mesh> mesh, const platform::MaterialRef& ground) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->meshKind = platform::MeshRenderer::MeshKind::Custom;
  renderer->mesh = std::move(mesh);
  renderer->SetSharedMaterial(ground);
}

platform::MaterialRef GroundMaterial(const TrackProfile& track) {
  auto ground = std::make_shared<platform::Material>("Terrain");
  ground->color = track.earthColour;
  ground->topColor = track.surfaceColour;
  ground->SetFloat("_TopDepth", kTopLayerDepth);
  return ground;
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
  const platform::MaterialRef ground = GroundMaterial(track);
  AddMeshRenderer(*terrain, std::move(surface), ground);
  platform::GameObject* earth = platform::GameObject::Create("Earth");
  earth->transform().SetParent(&terrain->transform(), false);
  AddMeshRenderer(*earth, BuildEarthMesh(track), ground);
  return terrain;
}
