/*
 * Reads the sizes and colours of the race's items from JSON and builds their visible shapes.
 * ItemLooks::Shared loads a content folder's file on first request and keeps the result, which can
 * then be passed to the Dress functions. Those add mesh renderers to an existing game object or
 * hang child parts on it through Draw, Part and DrawPart, leaving the looks unchanged. Positions
 * are local to the dressed object, so its parts move with it.
 */
#include "scenes/ItemLooks.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/log.h"
#include "scenes/ContentJson.h"

using namespace platform;
using Kind = MeshRenderer::MeshKind;

namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 3;  // root > coins > [i] > field
constexpr float kMaxSize = 20;        // metres

// Two six-sided pyramids base to base, the upper one short like a cut gem's crown.
std::shared_ptr<const Mesh> GemMesh(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  // The widest ring lies at y = 0, not at half height: a gem 1 high reaches 0.3 up and 0.7 down
  // from its origin.
  const float r = width / 2, crown = height * 0.3f, pavilion = height * 0.7f;
  constexpr int kSides = 6;
  mesh->vertices.push_back({0, crown, 0});
  mesh->vertices.push_back({0, -pavilion, 0});
  for (int i = 0; i < kSides; ++i) {
    const float a = 2 * mathf::kPi * static_cast<float>(i) / kSides;
    mesh->vertices.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  for (std::uint32_t i = 0; i < kSides; ++i) {
    // Vertices 0 and 1 are the tips and 2 to 7 the ring. The modulo closes the ring: for i = 5, a
    // is 7 and b is 2.
    const std::uint32_t a = 2 + i, b = 2 + (i + 1) % kSides;
    // The upper and lower triangles take a and b in opposite order, so that both wind the same way
    // when seen from outside.
    mesh->triangles.insert(mesh->triangles.end(), {0, b, a, 1, a, b});
  }
  return mesh;
}

Color ColourWithAlpha(ContentObject& object, std::string_view colour, std::string_view alpha) {
  Color c = object.Colour(colour);
  c.a = object.Float(alpha, 0, 1);
  return c;
}

void ReadCoins(ContentObject& root, ItemLooks& looks) {
  // Equal bounds ask for exactly one entry per slot of looks.coins, which the loop fills by index.
  std::vector<ContentObject> coins = root.List("coins", looks.coins.size(), looks.coins.size());
  for (std::size_t i = 0; i < coins.size(); ++i) {
    ItemLooks::Coin& coin = looks.coins[i];
    coin.value = coins[i].Int("value", 1, 10);
    // The order in the file is fixed: index 0 must be worth 1, index 1 gives 5 * 1 = 5 and index 2
    // gives 5 * 2 = 10.
    coins[i].Require(coin.value == (i == 0 ? 1 : 5 * static_cast<int>(i)), "value", "coins go 1, 5, 10");
    coin.diameter = coins[i].Float("diameter", 0.05f, 5);
    coin.rim = coins[i].Colour("rim");
    coin.face = coins[i].Colour("face");
    coins[i].Finish();
  }
  ContentObject shape = root.Object("coin");
  looks.coinThickness = shape.Float("thickness", 0.01f, 1);
  looks.coinFaceShare = shape.Float("faceShare", 0.1f, 1);
  shape.Finish();
}

void ReadPickups(ContentObject& root, ItemLooks& looks) {
  ContentObject diamond = root.Object("diamond");
  looks.diamond = diamond.Colour("colour");
  const float width = diamond.Float("width", 0.05f, 5), height = diamond.Float("height", 0.05f, 5);
  // The gem's mesh is built once at load, with the width and height worked into its vertices, and
  // is then used for every diamond.
  looks.gem = GemMesh(width, height);
  diamond.Finish();
  ContentObject can = root.Object("gasCan");
  looks.can = can.Colour("colour");
  looks.canDark = can.Colour("dark");
  looks.canRib = can.Colour("rib");
  looks.canSize = can.Vector("size", 5);
  can.Finish();
}

void ReadHazards(ContentObject& root, ItemLooks& looks) {
  ContentObject drum = root.Object("drum");
  looks.drum = drum.Colour("colour");
  looks.drumHoop = drum.Colour("hoop");
  looks.drumBand = drum.Colour("band");
  drum.Finish();
  ContentObject stopper = root.Object("stopper");
  looks.sticky = stopper.Colour("colour");
  looks.stickyThickness = stopper.Float("thickness", 0.01f, 1);
  looks.stickyLift = stopper.Float("lift", 0, 1);
  stopper.Finish();
  ContentObject water = root.Object("water");
  looks.water = ColourWithAlpha(water, "colour", "alpha");
  looks.waterSurface = ColourWithAlpha(water, "surface", "surfaceAlpha");
  looks.waterSurfaceThickness = water.Float("surfaceThickness", 0.01f, 1);
  water.Finish();
}

void ReadTrackside(ContentObject& root, ItemLooks& looks) {
  ContentObject finish = root.Object("finish");
  looks.flagLight = finish.Colour("light");
  looks.flagDark = finish.Colour("dark");
  looks.post = finish.Colour("post");
  looks.postHeight = finish.Float("postHeight", 0.5f, kMaxSize);
  looks.postThickness = finish.Float("postThickness", 0.01f, 2);
  looks.postOutside = finish.Float("postOutside", 0, 5);
  looks.flag = finish.Vector("flag", 10);
  looks.chequer = finish.Float("chequer", 0.05f, 5);
  finish.Finish();
  ContentObject bridge = root.Object("bridge");
  looks.plank = bridge.Colour("colour");
  looks.plankWidth = bridge.Float("plankWidth", 0.05f, 5);
  bridge.Finish();
  ContentObject bark = root.Object("bark");
  looks.bark = bark.Colour("colour");
  looks.cutWood = bark.Colour("cut");
  looks.treeRing = bark.Colour("ring");
  bark.Finish();
}

// The size goes to the renderer and not to the transform, so child parts hung on the same object
// are not stretched by it. A null shader leaves the material's own in place.
MeshRenderer& Draw(GameObject& object, Kind kind, Vec3 size, Color colour, const char* shader = nullptr) {
  auto* renderer = object.AddComponent<MeshRenderer>();
  renderer->meshKind = kind;
  renderer->meshSize = size;
  Material& look = renderer->material();
  look.color = colour;
  if (shader) look.shader = shader;
  return *renderer;
}

// The position and angles are set after parenting, as local values, so callers give them relative
// to the parent's centre.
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

// The light squares use the colour already given to Draw; this adds only the dark one and the cell
// size.
void Chequer(MeshRenderer& renderer, const ItemLooks& looks) {
  renderer.material().shader = "Chequer";
  renderer.material().topColor = looks.flagDark;
  renderer.material().SetFloat("_Cell", looks.chequer);
}

}  // namespace

ContentLoad<ItemLooks> ItemLooks::Load(const fs::path& file) {
  const auto read = [](ContentObject& root, ItemLooks& looks, ContentErrors&) {
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    ReadCoins(root, looks);
    ReadPickups(root, looks);
    ReadHazards(root, looks);
    ReadTrackside(root, looks);
  };
  return LoadContentFile<ItemLooks>(file, kMaxFileBytes, kMaxDepth, read);
}

fs::path ItemLooks::File(const fs::path& contentDir) { return contentDir / "race" / "item_looks.json"; }

// Returns a reference into a static map, whose entries stay put when others are added, so it may
// be kept. A failed load is stored too: the error is logged once per folder, and later calls
// neither retry nor notice a changed file.
const ItemLooks& ItemLooks::Shared(const fs::path& contentDir) {
  static std::map<fs::path, ItemLooks> loaded;
  if (const auto found = loaded.find(contentDir); found != loaded.end()) return found->second;
  ContentLoad<ItemLooks> looks = Load(File(contentDir));
  if (!looks.ok()) Debug::LogError("item looks: " + looks.error);
  return loaded.emplace(contentDir, std::move(looks.value)).first->second;
}

void DressCoin(GameObject& coin, int value, const ItemLooks& looks) {
  // A value that matches no coin falls back to the first entry, so a coin worth 3 looks like the
  // first one listed.
  const ItemLooks::Coin* look = &looks.coins.front();
  for (const ItemLooks::Coin& candidate : looks.coins) {
    if (candidate.value == value) look = &candidate;
  }
  const float d = look->diameter, share = looks.coinFaceShare;
  Draw(coin, Kind::Cylinder, {d, looks.coinThickness, d}, look->rim);
  // The face is narrower but half as thick again as the rim, so it shows on both sides: with a
  // thickness of 0.1 it is 0.15 thick and stands out 0.025 each way.
  DrawPart(coin, "face", Vec3::zero(), Kind::Cylinder, {d * share, looks.coinThickness * 1.5f, d * share}, look->face);
}

void DressDiamond(GameObject& diamond, const ItemLooks& looks) {
  // The mesh already has its real measurements, hence the size of one.
  MeshRenderer& gem = DrawPart(diamond, "gem", Vec3::zero(), Kind::Custom, Vec3::one(), looks.diamond);
  gem.mesh = looks.gem;
}

void DressGasCan(GameObject& can, const ItemLooks& looks) {
  const Vec3 b = looks.canSize;
  Draw(can, Kind::Box, b, looks.can);
  // The handle is 0.1 high and centred 0.05 above the top, so it rests on the can: a can 0.5 high
  // has its handle from 0.25 to 0.35.
  DrawPart(can, "handle", {0, b.y / 2 + 0.05f, -b.z * 0.15f}, Kind::Box, {b.x * 0.5f, 0.1f, b.z * 0.45f}, looks.canDark);
  DrawPart(can, "spout", {0, b.y / 2 + 0.07f, b.z * 0.36f}, Kind::Cylinder, {0.09f, 0.18f, 0.09f}, looks.canDark,
           {30, 0, 0});
  for (float tilt : {40.0f, -40.0f}) {
    // The two ribs cross at the centre, tilted 40 degrees either way about x. Being 0.03 wider
    // than the can, they stand out 0.015 on each side; at equal width their ends would lie in its
    // faces.
    DrawPart(can, "rib", Vec3::zero(), Kind::Box, {b.x + 0.03f, b.y * 0.95f, 0.06f}, looks.canRib, {tilt, 0, 0});
  }
}

void DressDrum(GameObject& drum, Vec3 size, const ItemLooks& looks) {
  Draw(drum, Kind::Cylinder, size, looks.drum);
  // Hoops and band are slightly wider than the drum so they show outside it. All scale with its
  // size: on a drum 1 high the hoops sit at -0.32 and 0.32 and the band covers -0.11 to 0.11.
  const Vec3 hoop{size.x * 1.05f, size.y * 0.06f, size.z * 1.05f};
  for (float at : {-0.32f, 0.32f}) DrawPart(drum, "hoop", {0, size.y * at, 0}, Kind::Cylinder, hoop, looks.drumHoop);
  DrawPart(drum, "band", Vec3::zero(), Kind::Cylinder, {size.x * 1.02f, size.y * 0.22f, size.z * 1.02f},
           looks.drumBand);
  DrawPart(drum, "lid", {0, size.y / 2, 0}, Kind::Cylinder, {size.x * 0.9f, 0.03f, size.z * 0.9f}, looks.drumHoop);
}

void DressStopper(GameObject& zone, const std::vector<Vec3>& surface, float width, const ItemLooks& looks) {
  // Each pair of neighbouring points gets one patch, so three points make two. Writing i + 1 <
  // size() keeps an empty list from wrapping the unsigned count; fewer than two points draw
  // nothing.
  for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
    const Vec3 from = surface[i], to = surface[i + 1];
    const Vec3 run = to - from;
    // Only y and z count, as the track runs along z. A step of 1 up and 1 along gives a length of
    // about 1.41 and a slope of -45 degrees.
    const float length = std::sqrt(run.y * run.y + run.z * run.z);
    // Tipped about x so the patch lies along the slope (a positive turn lifts +y towards +z).
    const float slope = -std::atan2(run.y, run.z) * mathf::kRad2Deg;
    const Vec3 middle = (from + to) * 0.5f + Vec3{0, looks.stickyLift, 0};
    // The extra 0.05 of length makes neighbouring patches overlap a little where they meet.
    DrawPart(zone, "patch", middle, Kind::Box, {width + 0.1f, looks.stickyThickness, length + 0.05f}, looks.sticky,
             {slope, 0, 0});
  }
}

void DressWater(GameObject& water, Vec3 size, const ItemLooks& looks) {
  const float top = looks.waterSurfaceThickness;
  Draw(water, Kind::Box, size, looks.water);
  // Centred half its thickness below the top, the surface ends level with the water: for a depth
  // of 2 and a thickness of 0.1 it sits at 0.95 and reaches 1. The extra 0.02 of width keeps its
  // side faces from coinciding with the body's.
  DrawPart(water, "surface", {0, size.y / 2 - top / 2, 0}, Kind::Box, {size.x + 0.02f, top, size.z},
           looks.waterSurface);
}

// Expects the line's origin at ground level in the middle of the track, since the posts rise from
// y = 0. A track 6 wide with postOutside 0.5 puts them at x = -3.5 and 3.5.
void DressFinish(GameObject& line, float trackWidth, const ItemLooks& looks) {
  const float height = looks.postHeight, thickness = looks.postThickness;
  const Vec3 flag = looks.flag;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (trackWidth / 2 + looks.postOutside);
    DrawPart(line, "post", {x, height / 2, 0}, Kind::Cylinder, {thickness, height, thickness}, looks.post);
    // The flag's upper edge meets the post's top and it extends from the post towards +z: with a
    // post of 3 and a flag 0.6 high, it spans 2.4 to 3.
    Chequer(DrawPart(line, "flag", {x, height - flag.y / 2, flag.z / 2}, Kind::Box, flag, looks.flagLight), looks);
  }
  // Two cells deep, so the strip has room for two rows of squares.
  const Vec3 strip{trackWidth, 0.04f, looks.chequer * 2};
  Chequer(DrawPart(line, "strip", {0, 0.01f, 0}, Kind::Box, strip, looks.flagLight), looks);
}

void DressBridgeDeck(GameObject& deck, Vec3 size, const ItemLooks& looks) {
  // Shifted down by half its height, so the top of the planks lies at the deck's origin: a deck
  // 0.2 thick is centred at -0.1.
  MeshRenderer& boards = DrawPart(deck, "planks", {0, -size.y / 2, 0}, Kind::Box, size, looks.plank);
  boards.material().shader = "Planks";
  boards.material().SetFloat("_Cell", looks.plankWidth);
}

// The cylinder's length is its y size, so the trunk and both end discs are turned 90 degrees about
// z to lay that axis along x.
void DressBark(GameObject& log, float width, float thickness, const ItemLooks& looks) {
  // The log's axis runs across the track; the side camera sees its cut ends.
  DrawPart(log, "trunk", Vec3::zero(), Kind::Cylinder, {thickness, width, thickness}, looks.bark, {0, 0, 90});
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 end{side * width / 2, 0, 0};
    DrawPart(log, "cut", end, Kind::Cylinder, {thickness * 0.86f, 0.02f, thickness * 0.86f}, looks.cutWood, {0, 0, 90});
    // The ring is 0.03 thick against 0.02 for the cut at the same centre, so it stands 0.005 proud
    // and is not hidden inside it.
    DrawPart(log, "ring", end, Kind::Cylinder, {thickness * 0.5f, 0.03f, thickness * 0.5f}, looks.treeRing, {0, 0, 90});
  }
}
