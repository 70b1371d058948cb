// The gift box is made of simple solids: a body with crossed ribbons, a lid with its
// own ribbons and a bow. The gift stays a root object, because a tap on "GiftBox"
// reaches the manager through the tapped object's root.
#include "scenes/GiftBoxBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "garage/GiftManager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics_colliders.h"
#include "scenes/ContentJson.h"
#include "scenes/GiftBoxBuilder.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageShowroom.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 8 * 1024;
constexpr std::size_t kMaxDepth = 4;
constexpr float kMaxMetres = 50;
constexpr Vec3 kUp{-90, 0, 0};  // Euler degrees that turn an emitter's +z up

void ReadLooks(ContentObject box, GiftContent& c) {
  c.size = box.Float("size", 0.1f, 5);
  c.ribbonWidth = box.Float("ribbon_width", 0.01f, 1);
  c.lidHeight = box.Float("lid_height", 0.01f, 1);
  c.lidOverhang = box.Float("lid_overhang", 0, 0.5f);
  c.bowSize = box.Float("bow_size", 0.01f, 1);
  c.body = box.Colour("body");
  c.ribbon = box.Colour("ribbon");
  c.lid = box.Colour("lid");
  c.bow = box.Colour("bow");
  box.Finish();
}

void ReadClips(ContentObject idle, ContentObject open, GiftContent& c) {
  c.bobMetres = idle.Float("bob_metres", 0, 1);
  c.bobSeconds = idle.Float("bob_seconds", 0.1f, 30);
  c.turnSeconds = idle.Float("turn_seconds", 0.1f, 120);
  idle.Finish();
  c.lidLift = open.Float("lid_lift", 0, 5);
  c.lidTilt = open.Vector("lid_tilt", 180);
  c.openSeconds = open.Float("seconds", 0.05f, 5);
  open.Finish();
}

// The colours form a list of one to eight, and each one later becomes a particle system of its
// own. The remaining values are shared by all of them.
void ReadSparkles(ContentObject s, GiftContent& c) {
  for (ContentObject& entry : s.List("colours", 1, 8)) {
    c.sparkleColours.push_back(entry.Colour("colour"));
    entry.Finish();
  }
  c.sparkle.rate = s.Float("rate", 1, 2000);
  c.sparkle.duration = s.Float("duration", 0.01f, 5);
  c.sparkle.lifetime = s.Float("lifetime", 0.05f, 10);
  c.sparkle.speed = s.Float("speed", 0, 50);
  c.sparkle.size = s.Float("size", 0.01f, 2);
  c.sparkle.gravity = s.Float("gravity", -10, 10);
  c.sparkle.cone = s.Float("cone", 0, 180);
  s.Finish();
}

}  // namespace

// Reading problems are collected in `errors` and looked at once, at the end. If there were any,
// the partly filled content is replaced by a default one with the message, so callers must check
// ok() before using the value.
ContentLoad<GiftContent> GiftContent::Load(const fs::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<GiftContent> result;
  if (const auto parsed = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    GiftContent& c = result.value;
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    c.sound = root.Identifier("sound");
    c.coins = root.Int("coins", 0, 1000000);
    ContentObject sink = root.Object("sink");
    c.sinkMetres = sink.Float("metres", 0, kMaxMetres);
    c.sinkDelay = sink.Float("delay", 0, 10);
    c.sinkSeconds = sink.Float("time", 0.01f, 10);
    c.destroyAfter = sink.Float("destroy_after", 0, 30);
    sink.Finish();
    // At least as many points as GiftManager::kSpawnChoices are required, so a shorter list is
    // rejected at loading and not discovered when the gift picks its place.
    for (ContentObject& point : root.List("spawn_points", GiftManager::kSpawnChoices, 16)) {
      c.spawnPoints.push_back(point.Vector("at", kMaxMetres));
      point.Finish();
    }
    ReadLooks(root.Object("box"), c);
    ReadClips(root.Object("idle"), root.Object("open"), c);
    ReadSparkles(root.Object("sparkles"), c);
    root.Finish();
  }
  if (errors.failed()) result = {GiftContent{}, errors.message()};
  return result;
}

fs::path GiftContent::File(const fs::path& contentDir) { return contentDir / "garage" / "gift.json"; }

namespace {

using Property = AnimationClip::Property;

// The body bobs: down at the start and end of a cycle, up halfway.
AnimationClipRef IdleClip(const GiftContent& c) {
  // The empty path animates the object that carries the animation. The first and last keys are
  // equal, so the loop restarts without a jump. The positions are absolute, which works because
  // the body rests at its parent's origin.
  auto clip = std::make_shared<AnimationClip>("Idle", c.bobSeconds, WrapMode::Loop);
  clip->AddCurve("", Property::LocalPosition,
                 {{0, Vec3::zero()}, {c.bobSeconds / 2, {0, c.bobMetres, 0}}, {c.bobSeconds, Vec3::zero()}});
  return clip;
}

// The lid jumps up and tips over; the box stays where the bob left it.
AnimationClipRef OpenClip(const GiftContent& c, Vec3 lidAt) {
  // Both curves address the child named "Lid", so that name must match the one given in BuildLid.
  // The movement begins at the lid's resting position; starting from zero would drop the lid into
  // the middle of the body. With the lid at y = 0.6 and a lift of 1 it ends at 1.6.
  auto clip = std::make_shared<AnimationClip>("Open", c.openSeconds, WrapMode::Once);
  clip->AddCurve("Lid", Property::LocalPosition, {{0, lidAt}, {c.openSeconds, lidAt + Vec3{0, c.lidLift, 0}}});
  clip->AddCurve("Lid", Property::LocalRotation, {{0, Vec3::zero()}, {c.openSeconds, c.lidTilt}});
  return clip;
}

// One cycle is a full turn. 360 degrees looks the same as 0, so the restart does not show.
AnimationClipRef TurnClip(const GiftContent& c) {
  auto clip = std::make_shared<AnimationClip>("Turn", c.turnSeconds, WrapMode::Loop);
  clip->AddCurve("", Property::LocalRotation,
                 {{0, Vec3::zero()}, {c.turnSeconds / 2, {0, 180, 0}}, {c.turnSeconds, {0, 360, 0}}});
  return clip;
}

// Two ribbons crossing over a block of `size` (width, height, depth), standing out a little.
void Ribbons(Transform* parent, Vec3 size, const GiftContent& c) {
  // The surplus is shared by two opposite faces. A ribbon 0.2 wide gives 0.02, so it stands out by
  // 0.01 on each side, and its faces do not coincide with those of the block.
  const float out = c.ribbonWidth * 0.1f;
  constexpr auto kBox = MeshRenderer::MeshKind::Box;
  ShowroomSolid("RibbonX", parent, kBox, {size.x + out, size.y + out, c.ribbonWidth}, Vec3::zero(), c.ribbon);
  ShowroomSolid("RibbonZ", parent, kBox, {c.ribbonWidth, size.y + out, size.z + out}, Vec3::zero(), c.ribbon);
}

// The lid with its ribbons and a bow of two tilted loops; returns its local position.
Vec3 BuildLid(Transform* body, const GiftContent& c) {
  // The overhang counts on both sides. The body is centred on its origin, so half its size plus
  // half the lid's height puts the lid's underside on the body's top: size 1 and lid height 0.2
  // give y = 0.6.
  const float width = c.size + 2 * c.lidOverhang;
  const Vec3 at{0, (c.size + c.lidHeight) / 2, 0};
  GameObject* lid = ShowroomSolid("Lid", body, MeshRenderer::MeshKind::Box, {width, c.lidHeight, width}, at, c.lid);
  Ribbons(&lid->transform(), {width, c.lidHeight, width}, c);
  // The same reckoning one level up, now in the lid's space: the untilted bow would just touch the
  // top of the lid. The two loops share this point and cross, since their yaws are 90 degrees
  // apart.
  const Vec3 bowAt{0, (c.lidHeight + c.bowSize) / 2, 0};
  for (const float yaw : {45.0f, -45.0f}) {
    GameObject* loop = ShowroomSolid("Bow", &lid->transform(), MeshRenderer::MeshKind::Sphere,
                                     {c.bowSize * 1.6f, c.bowSize, c.bowSize * 0.5f}, bowAt, c.bow);
    loop->transform().SetLocalEulerAngles({0, yaw, 20});
  }
  return at;
}

// One object carries a particle system for each colour, placed at the centre of the box's top
// face. The systems neither start by themselves nor loop, so each burst has to be started through
// the returned references.
std::vector<Ref<ParticleSystem>> BuildSparkles(Transform* box, const GiftContent& c) {
  GameObject* sparkles = GameObject::Create("GiftSparkles");
  sparkles->transform().SetParent(box, false);
  sparkles->transform().SetLocalPosition({0, c.size / 2, 0});
  sparkles->transform().SetLocalEulerAngles(kUp);
  std::vector<Ref<ParticleSystem>> systems;
  for (const Color& colour : c.sparkleColours) {
    auto* system = sparkles->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->loop = false;
    // A copy, because the look in the content is shared by all the systems and only the colour
    // differs between them.
    EffectLook look = c.sparkle;
    look.colour = colour;
    look.ApplyTo(*system);
    systems.emplace_back(system);
  }
  return systems;
}

void Configure(GiftManager& gift, const GiftContent& c) {
  gift.spawnpoints = c.spawnPoints;
  gift.coins = c.coins;
  gift.sinkMetres = c.sinkMetres;
  gift.sinkDelaySeconds = c.sinkDelay;
  gift.sinkSeconds = c.sinkSeconds;
  gift.destroySeconds = c.destroyAfter;
}

}  // namespace

// Checks the content and the sound clip before creating anything, so a failure leaves no part of a
// gift in the scene.
bool BuildGiftBox(GarageSceneParts& parts) {
  const auto content = GiftContent::Load(GiftContent::File(parts.contentDir));
  // The clip is looked up only when the content was read. A null clip after a good read therefore
  // means an unknown sound name, which is how the message below tells the two failures apart.
  const AudioClipRef sound = content.ok() ? parts.sounds.Clip(content.value.sound) : nullptr;
  if (!content.ok() || !sound) {
    Debug::LogError("garage scene: " + (content.ok() ? "gift.json: sound: no such clip" : content.error));
    return false;
  }
  const GiftContent& c = content.value;
  GameObject* root = GameObject::Create("Gift");
  // The sound source sits on the root and not on the box, because the root stays active while the
  // box is hidden.
  auto* opening = root->AddComponent<AudioSource>();
  opening->clip = sound;
  opening->playOnAwake = false;
  GameObject* box = GameObject::Create("GiftBox");
  box->transform().SetParent(&root->transform(), false);
  // The body: a collider sits at its object's centre, so the thin lid is left out.
  box->AddComponent<BoxCollider>()->SetSize({c.size, c.size, c.size});
  // Turning and bobbing run on separate objects. This animation turns the box together with its
  // collider and everything in it, while the one on the body moves only the body and the lid.
  auto* turn = box->AddComponent<Animation>();
  turn->clip = TurnClip(c);
  GameObject* body = ShowroomSolid("GiftBody", &box->transform(), MeshRenderer::MeshKind::Box, {c.size, c.size, c.size},
                                   Vec3::zero(), c.body);
  Ribbons(&body->transform(), {c.size, c.size, c.size}, c);
  auto* anim = body->AddComponent<Animation>();
  // Neither Idle nor Open starts by itself; the manager receives this animation below and has to
  // play them.
  anim->playAutomatically = false;
  anim->AddClip(IdleClip(c));
  // BuildLid runs as an argument here: it creates the lid and passes on its position, so that the
  // clip starts exactly where the lid was placed.
  anim->AddClip(OpenClip(c, BuildLid(&body->transform(), c)));
  auto* gift = root->AddComponent<GiftManager>();
  Configure(*gift, c);
  gift->giftbox = box;
  gift->giftAnim = anim;
  gift->fx = BuildSparkles(&box->transform(), c);
  // Hidden last, once everything is attached. Only the box is switched off; the root with the
  // GiftManager stays active and can show the box later.
  box->SetActive(false);
  return true;
}
