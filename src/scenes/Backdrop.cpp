/*
 * Draws distant ridges as flat silhouettes that move with the camera. BackdropLayer::Read takes a
 * layer's settings from content, BuildRidgeMesh turns them into a mesh three periods long, and
 * BackdropFollower places it each frame. The ridge profile repeats exactly once per period, and
 * this is what lets the follower shift a ridge by whole periods without a visible jump. Heights
 * are built once; only position changes afterwards.
 */
#include "scenes/Backdrop.h"

#include <cmath>

#include "platform/gameobject.h"
#include "scenes/ContentJson.h"

using namespace platform;

namespace {

// Ridge samples a few pixels apart however far the ridge stands: metres per metre away.
constexpr float kRidgeStepPerDistance = 1.0f / 150;
constexpr float kSkirtDepth = 600;  // metres the silhouette reaches below its foot
constexpr float kTau = 2 * mathf::kPi;

BackdropLayer::Shape ReadShape(ContentObject& layer) {
  const std::string shape = layer.Identifier("shape");
  if (shape == "forest") return BackdropLayer::Shape::Forest;
  if (shape == "peaks") return BackdropLayer::Shape::Peaks;
  if (shape == "dunes") return BackdropLayer::Shape::Dunes;
  // The failed() test keeps a layer that has already failed from also being reported for its
  // shape. Hills is then just a value to return.
  layer.Require(shape == "hills" || layer.failed(), "shape", "must be one of hills, forest, peaks, dunes");
  return BackdropLayer::Shape::Hills;
}

// A fixed pseudo-random phase in [0, tau) for the layer's seed and a harmonic.
float Phase(int seed, int harmonic) {
  // The large factor makes neighbouring seeds land far apart; subtracting the floor keeps the
  // fraction from 0 up to 1, for negative values too.
  const float x = std::sin(static_cast<float>(seed * 12.9898 + harmonic * 78.233)) * 43758.5453f;
  return (x - std::floor(x)) * kTau;
}

// Whole cycles per period keep every ridge seamless where it repeats.
float Wave(float u, int cycles, float phase) { return std::sin(u * kTau * static_cast<float>(cycles) + phase); }

// Rises from 0 at whole t to 1 halfway and falls back: t = 0.25 gives 0.5.
float Triangle(float t) { return 1 - std::abs(2 * (t - std::floor(t)) - 1); }

// Height in [0, 1] at u, the share of a period.
float RidgeHeight(const BackdropLayer& layer, float u) {
  const int s = layer.seed;
  switch (layer.shape) {
    case BackdropLayer::Shape::Hills:
      // The three weights add up to 0.5, so the sum around 0.5 stays within 0 and 1.
      return 0.5f + 0.28f * Wave(u, 2, Phase(s, 1)) + 0.16f * Wave(u, 5, Phase(s, 2)) + 0.06f * Wave(u, 11, Phase(s, 3));
    case BackdropLayer::Shape::Peaks:
      // Triangle counts in cycles, not radians, so the phase is divided by tau. The power above 1
      // narrows the summits.
      return 0.15f + 0.55f * std::pow(Triangle(u * 4 + Phase(s, 1) / kTau), 1.6f) + 0.3f * Triangle(u * 9 + Phase(s, 2) / kTau);
    case BackdropLayer::Shape::Dunes: {
      // The sine inside the sine makes the slopes uneven. Three whole cycles keep the ends of the
      // period equal.
      const float skew = u * kTau * 3 + Phase(s, 1);
      return 0.45f + 0.35f * std::sin(skew + 0.6f * std::sin(skew)) + 0.1f * Wave(u, 7, Phase(s, 2));
    }
    case BackdropLayer::Shape::Forest: {
      // Tree tops every few metres on a gently rolling floor, each its own height.
      const float trees = std::round(layer.period / 4.5f);
      const float tree = std::floor(u * trees);
      // The tree's index alone sets this factor, between 0.6 and 1, so it stays constant across
      // one tree.
      const float tall = 0.6f + 0.4f * (0.5f + 0.5f * std::sin(tree * 7.31f + Phase(s, 3)));
      const float floor = 0.25f + 0.12f * Wave(u, 3, Phase(s, 1));
      return floor + 0.6f * tall * std::pow(Triangle(u * trees), 1.4f);
    }
  }
  return 0;
}

}  // namespace

BackdropLayer BackdropLayer::Read(ContentObject& layer) {
  BackdropLayer read;
  read.shape = ReadShape(layer);
  read.colour = layer.Colour("colour");
  // The lower bounds here and on period matter: BuildRidgeMesh divides by the distance and
  // BackdropOriginZ by the period, so neither may be zero.
  read.distance = layer.Float("distance", 10, 900);
  read.height = layer.Float("height", 1, 300);
  read.drop = layer.Float("drop", -100, 300);
  read.parallax = layer.Float("parallax", 0, 1);
  read.period = layer.Float("period", 50, 2000);
  read.seed = layer.Int("seed", 0, 1000);
  return read;
}

std::shared_ptr<Mesh> BuildRidgeMesh(const BackdropLayer& layer) {
  auto mesh = std::make_shared<Mesh>();
  // A 300 m period at 90 m distance gives about 500 steps of 0.6 m. Rounding up and then
  // recomputing the step makes whole steps fill the period.
  const int steps = static_cast<int>(std::ceil(layer.period / (layer.distance * kRidgeStepPerDistance)));
  const float step = layer.period / static_cast<float>(steps);
  // The follower keeps the origin within half a period of the camera, so this length leaves at
  // least a full period of ridge on either side.
  const float first = -1.5f * layer.period, last = 1.5f * layer.period;
  // The ridge line over its foot in thin strips, then one big quad below the foot: a
  // software rasteriser pays for every strip in every tile it crosses.
  for (int i = 0; i <= 3 * steps; ++i) {
    const float z = first + step * static_cast<float>(i);
    // The modulo gives matching columns of the three copies the very same u, and so the same
    // height.
    const float u = static_cast<float>(i % steps) / static_cast<float>(steps);
    mesh->vertices.push_back({0, RidgeHeight(layer, u) * layer.height, z});
    mesh->vertices.push_back({0, 0, z});
    // The first column has no neighbour before it to join into a strip.
    if (i == 0) continue;
    // Each column adds two vertices, the ridge at 2i and the foot at 2i + 1; two triangles join it
    // to the column before.
    const auto top = static_cast<std::uint32_t>(2 * i), lastTop = top - 2;
    mesh->triangles.insert(mesh->triangles.end(), {lastTop, lastTop + 1, top, top, lastTop + 1, top + 1});
  }
  // Taken before the four corners are added, so it is the index of the first of them.
  const auto skirt = static_cast<std::uint32_t>(mesh->vertices.size());
  mesh->vertices.insert(mesh->vertices.end(), {{0, 0, first}, {0, -kSkirtDepth, first}, {0, 0, last}, {0, -kSkirtDepth, last}});
  mesh->triangles.insert(mesh->triangles.end(), {skirt, skirt + 1, skirt + 2, skirt + 2, skirt + 1, skirt + 3});
  return mesh;
}

float BackdropOriginZ(float cameraZ, float parallax, float period) {
  const float moved = cameraZ * (1 - parallax);
  // With parallax 0 the ridge travels with the camera, with 1 it stands still but for whole-period
  // jumps. At camera z 1000, parallax 0.2 and period 300, moved is 800 and one period is added:
  // 1100, 100 m from the camera.
  return moved + period * std::round((cameraZ - moved) / period);
}

void BackdropFollower::LateUpdate() {
  const Camera* camera = Camera::main();
  // Without a main camera the ridge stays where it was last put.
  if (!camera) return;
  const Transform& eye = camera->transform();
  const Vec3 at = eye.position();
  // Puts the ridge on the side of x the camera looks towards, so it stays in view when the camera
  // faces the other way.
  const float side = eye.forward().x < 0 ? -1.0f : 1.0f;
  transform().SetPosition({at.x + side * distance, at.y - drop, BackdropOriginZ(at.z, parallax, period)});
}

GameObject* MakeRidge(const BackdropLayer& layer, Transform& parent) {
  GameObject* ridge = GameObject::Create("Ridge");
  ridge->transform().SetParent(&parent, false);
  auto* renderer = ridge->AddComponent<MeshRenderer>();
  renderer->meshKind = MeshRenderer::MeshKind::Custom;
  renderer->mesh = BuildRidgeMesh(layer);
  renderer->castShadows = renderer->receiveShadows = false;
  Material& look = renderer->material();
  // Unlit, so the silhouette keeps the layer's colour whatever the scene's light.
  look.shader = "Unlit/Color";
  look.color = layer.colour;
  return ridge;
}

void BuildBackdrop(const std::vector<BackdropLayer>& layers) {
  GameObject* backdrop = GameObject::Create("Backdrop");
  for (const BackdropLayer& layer : layers) {
    GameObject* ridge = MakeRidge(layer, backdrop->transform());
    auto* follower = ridge->AddComponent<BackdropFollower>();
    // Only these values act each frame; shape, height and seed are already built into the mesh,
    // while period is used in both and has to match.
    follower->distance = layer.distance;
    follower->drop = layer.drop;
    follower->parallax = layer.parallax;
    follower->period = layer.period;
  }
}
