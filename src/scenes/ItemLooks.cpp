#include "scenes/ItemLooks.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render.h"

using namespace platform;
using Kind = MeshRenderer::MeshKind;

namespace {

struct CoinLook {
  int value;
  float diameter;  // metres
  Color rim, face;
};
constexpr std::array<CoinLook, 3> kCoins = {{
    {1, 0.6f, {0.62f, 0.36f, 0.16f, 1}, {0.85f, 0.55f, 0.3f, 1}},
    {5, 0.72f, {0.6f, 0.64f, 0.7f, 1}, {0.9f, 0.93f, 0.97f, 1}},
    {10, 0.86f, {0.9f, 0.62f, 0.05f, 1}, {1, 0.86f, 0.25f, 1}},
}};
constexpr float kCoinThickness = 0.08f;
constexpr float kCoinFaceShare = 0.72f;  // of the diameter, raised inside the rim

constexpr Color kDiamond{0.45f, 0.92f, 1, 1};
constexpr float kDiamondWidth = 0.5f, kDiamondHeight = 0.62f;

constexpr Color kCanRed{0.85f, 0.08f, 0.06f, 1};
constexpr Color kCanDark{0.22f, 0.06f, 0.05f, 1};
constexpr Color kCanRib{0.98f, 0.3f, 0.22f, 1};
constexpr Vec3 kCanBody{0.26f, 0.62f, 0.48f};  // across, up, along

constexpr Color kDrumRed{0.78f, 0.12f, 0.08f, 1};
constexpr Color kDrumHoop{0.25f, 0.07f, 0.05f, 1};
constexpr Color kDrumBand{0.98f, 0.78f, 0.1f, 1};

constexpr Color kSticky{0.18f, 0.12f, 0.08f, 1};
constexpr float kStickyThickness = 0.08f, kStickyLift = 0.02f;

constexpr Color kWater{0.12f, 0.42f, 0.78f, 0.55f};
constexpr Color kWaterTop{0.65f, 0.88f, 1, 0.8f};
constexpr float kWaterTopThickness = 0.1f;

constexpr Color kFlagWhite{0.97f, 0.97f, 0.97f, 1};
constexpr Color kFlagBlack{0.08f, 0.08f, 0.1f, 1};
constexpr Color kPost{0.85f, 0.85f, 0.88f, 1};
constexpr float kPostHeight = 4.2f, kPostThickness = 0.14f, kPostOutside = 0.35f;
constexpr Vec3 kFlag{0.06f, 1.1f, 1.8f};  // across, up, along
constexpr float kChequer = 0.36f;        // metres per square

constexpr Color kPlank{0.62f, 0.42f, 0.22f, 1};
constexpr float kPlankWidth = 0.45f;
constexpr Color kBark{0.36f, 0.23f, 0.12f, 1};
constexpr Color kCutWood{0.86f, 0.68f, 0.42f, 1};
constexpr Color kTreeRing{0.62f, 0.44f, 0.24f, 1};

MeshRenderer& Draw(GameObject& object, Kind kind, Vec3 size, Color colour, const char* shader = nullptr) {
  auto* renderer = object.AddComponent<MeshRenderer>();
  renderer->meshKind = kind;
  renderer->meshSize = size;
  Material& look = renderer->material();
  look.color = colour;
  if (shader) look.shader = shader;
  return *renderer;
}

GameObject& Part(GameObject& parent, const char* name, Vec3 at, Vec3 euler = Vec3::zero()) {
  GameObject* part = GameObject::Create(name);
  part->SetLayer(parent.layer());
  part->transform().SetParent(&parent.transform(), false);
  part->transform().SetLocalPosition(at);
  part->transform().SetLocalEulerAngles(euler);
  return *part;
}

MeshRenderer& DrawPart(GameObject& parent, const char* name, Vec3 at, Kind kind, Vec3 size, Color colour,
                       Vec3 euler = Vec3::zero()) {
  return Draw(Part(parent, name, at, euler), kind, size, colour);
}

// Two four-sided pyramids base to base, the upper one short like a cut gem's crown.
std::shared_ptr<const Mesh> GemMesh() {
  static const std::shared_ptr<const Mesh> gem = [] {
    auto mesh = std::make_shared<Mesh>();
    const float r = kDiamondWidth / 2, crown = kDiamondHeight * 0.3f, pavilion = kDiamondHeight * 0.7f;
    constexpr int kSides = 6;
    mesh->vertices.push_back({0, crown, 0});
    mesh->vertices.push_back({0, -pavilion, 0});
    for (int i = 0; i < kSides; ++i) {
      const float a = 2 * mathf::kPi * static_cast<float>(i) / kSides;
      mesh->vertices.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
      const std::uint32_t a = 2 + i, b = 2 + (i + 1) % kSides;
      mesh->triangles.insert(mesh->triangles.end(), {0, b, a, 1, a, b});
    }
    return mesh;
  }();
  return gem;
}

}  // namespace

void DressCoin(GameObject& coin, int value) {
  const CoinLook* look = &kCoins.front();
  for (const CoinLook& candidate : kCoins) {
    if (candidate.value == value) look = &candidate;
  }
  const float d = look->diameter;
  Draw(coin, Kind::Cylinder, {d, kCoinThickness, d}, look->rim);
  DrawPart(coin, "face", Vec3::zero(), Kind::Cylinder, {d * kCoinFaceShare, kCoinThickness * 1.5f, d * kCoinFaceShare},
           look->face);
}

void DressDiamond(GameObject& diamond) {
  MeshRenderer& gem = DrawPart(diamond, "gem", Vec3::zero(), Kind::Custom, Vec3::one(), kDiamond);
  gem.mesh = GemMesh();
}

void DressGasCan(GameObject& can) {
  const Vec3 b = kCanBody;
  Draw(can, Kind::Box, b, kCanRed);
  DrawPart(can, "handle", {0, b.y / 2 + 0.05f, -b.z * 0.15f}, Kind::Box, {b.x * 0.5f, 0.1f, b.z * 0.45f}, kCanDark);
  DrawPart(can, "spout", {0, b.y / 2 + 0.07f, b.z * 0.36f}, Kind::Cylinder, {0.09f, 0.18f, 0.09f}, kCanDark, {30, 0, 0});
  for (float tilt : {40.0f, -40.0f}) {
    DrawPart(can, "rib", Vec3::zero(), Kind::Box, {b.x + 0.03f, b.y * 0.95f, 0.06f}, kCanRib, {tilt, 0, 0});
  }
}

void DressDrum(GameObject& drum, Vec3 size) {
  Draw(drum, Kind::Cylinder, size, kDrumRed);
  const Vec3 hoop{size.x * 1.05f, size.y * 0.06f, size.z * 1.05f};
  for (float at : {-0.32f, 0.32f}) DrawPart(drum, "hoop", {0, size.y * at, 0}, Kind::Cylinder, hoop, kDrumHoop);
  DrawPart(drum, "band", Vec3::zero(), Kind::Cylinder, {size.x * 1.02f, size.y * 0.22f, size.z * 1.02f}, kDrumBand);
  DrawPart(drum, "lid", {0, size.y / 2, 0}, Kind::Cylinder, {size.x * 0.9f, 0.03f, size.z * 0.9f}, kDrumHoop);
}

void DressStopper(GameObject& zone, const std::vector<Vec3>& surface, float width) {
  for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
    const Vec3 from = surface[i], to = surface[i + 1];
    const Vec3 run = to - from;
    const float length = std::sqrt(run.y * run.y + run.z * run.z);
    // Tipped about x so the patch lies along the slope (a positive turn lifts +y towards +z).
    const float slope = -std::atan2(run.y, run.z) * mathf::kRad2Deg;
    const Vec3 middle = (from + to) * 0.5f + Vec3{0, kStickyLift, 0};
    DrawPart(zone, "patch", middle, Kind::Box, {width + 0.1f, kStickyThickness, length + 0.05f}, kSticky, {slope, 0, 0});
  }
}

void DressWater(GameObject& water, Vec3 size) {
  Draw(water, Kind::Box, size, kWater);
  DrawPart(water, "surface", {0, size.y / 2 - kWaterTopThickness / 2, 0}, Kind::Box,
           {size.x + 0.02f, kWaterTopThickness, size.z}, kWaterTop);
}

void DressFinish(GameObject& line, float trackWidth) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (trackWidth / 2 + kPostOutside);
    DrawPart(line, "post", {x, kPostHeight / 2, 0}, Kind::Cylinder, {kPostThickness, kPostHeight, kPostThickness}, kPost);
    MeshRenderer& flag = DrawPart(line, "flag", {x, kPostHeight - kFlag.y / 2, kFlag.z / 2}, Kind::Box, kFlag, kFlagWhite);
    flag.material().shader = "Chequer";
    flag.material().topColor = kFlagBlack;
    flag.material().SetFloat("_Cell", kChequer);
  }
  MeshRenderer& strip = DrawPart(line, "strip", {0, 0.01f, 0}, Kind::Box, {trackWidth, 0.04f, kChequer * 2}, kFlagWhite);
  strip.material().shader = "Chequer";
  strip.material().topColor = kFlagBlack;
  strip.material().SetFloat("_Cell", kChequer);
}

void DressBridgeDeck(GameObject& deck, Vec3 size) {
  MeshRenderer& boards = DrawPart(deck, "planks", {0, -size.y / 2, 0}, Kind::Box, size, kPlank);
  boards.material().shader = "Planks";
  boards.material().SetFloat("_Cell", kPlankWidth);
}

void DressBark(GameObject& log, float width, float thickness) {
  // The log's axis runs across the track; the side camera sees its cut ends.
  DrawPart(log, "trunk", Vec3::zero(), Kind::Cylinder, {thickness, width, thickness}, kBark, {0, 0, 90});
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 end{side * width / 2, 0, 0};
    DrawPart(log, "cut", end, Kind::Cylinder, {thickness * 0.86f, 0.02f, thickness * 0.86f}, kCutWood, {0, 0, 90});
    DrawPart(log, "ring", end, Kind::Cylinder, {thickness * 0.5f, 0.03f, thickness * 0.5f}, kTreeRing, {0, 0, 90});
  }
}
