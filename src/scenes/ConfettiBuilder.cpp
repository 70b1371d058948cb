/*
 * Reads the confetti settings and builds a scene of particle emitters and a private camera from
 * them. Load checks the file and gives either complete settings or an empty value with a message;
 * BuildConfetti expects the former, because its emitters take the first colour without checking
 * that there is one. The objects hang under one root, and the rain, both bursts and the camera are
 * handed to the ConfettiParticle on it. Positions derive from the screen size at build time, so a
 * later change of resolution does not move them.
 */
#include "scenes/ConfettiBuilder.h"

#include <string>

#include "controls/ConfettiParticle.h"
#include "platform/application.h"
#include "platform/layers.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "scenes/ContentJson.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kFormatVersion = 1;
// Just enough for the deepest path: the root object, the colour list and one entry in it make 3
// levels.
constexpr std::size_t kMaxDepth = 3;
constexpr float kMaxPixels = 5000;
constexpr Vec3 kFarFromTheTrack{0, 10000, 0};  // no world camera ever looks here
constexpr float kCameraBack = 600;              // pixels behind the confetti plane
constexpr float kCameraFar = 2000;
constexpr float kCameraDepth = 20;              // drawn after the HUD
constexpr float kRainAboveTop = 30;             // pixels above the screen's top edge
constexpr Vec3 kDown{90, 0, 0};                 // Euler degrees that turn an emitter's +z down
constexpr Vec3 kUp{-90, 0, 0};

// Rain loops, so `duration` is read for bursts only and the rain keeps the default. A "duration"
// key under "rain" is therefore refused by Finish as unknown.
ConfettiContent::Emitter ReadEmitter(ContentObject e, bool burst) {
  ConfettiContent::Emitter emitter;
  emitter.rate = e.Float("rate", 0.1f, 5000);
  if (burst) emitter.duration = e.Float("duration", 0.01f, 10);
  emitter.lifetime = e.Float("lifetime", 0.05f, 30);
  emitter.speed = e.Float("speed", 0, kMaxPixels);
  emitter.size = e.Float("size", 1, 200);
  emitter.gravity = e.Float("gravity", -100, 100);
  emitter.cone = e.Float("cone", 0, 180);
  e.Finish();
  return emitter;
}

GameObject* Child(const char* name, Transform& parent, Vec3 at = Vec3::zero()) {
  GameObject* object = GameObject::Create(name);
  // Set on each object separately, because the confetti camera's culling mask admits this layer
  // alone.
  object->SetLayer(LayerMask::UI);
  object->transform().SetParent(&parent, false);
  object->transform().SetLocalPosition(at);
  return object;
}

ParticleSystem* Emitter(GameObject& on, const ConfettiContent::Emitter& e, Color colour, bool loop) {
  auto* system = on.AddComponent<ParticleSystem>();
  // Nothing is emitted on creation; the systems wait to be played.
  system->playOnAwake = false;
  system->loop = loop;
  system->duration = e.duration;
  system->emissionRate = e.rate;
  system->startLifetime = e.lifetime;
  system->startSpeed = e.speed;
  system->startSize = e.size;
  system->startColor = colour;
  system->gravityModifier = e.gravity;
  system->coneAngle = e.cone;
  return system;
}

// The rain: an emitter at the top centre and one per column across the top, the columns
// taking the colours in turn.
ParticleSystem* BuildRain(const ConfettiContent& c, Transform& parent) {
  const float width = static_cast<float>(Screen::width());
  // The camera's view is centred on the root, so half the screen height is its top edge: at 1080
  // pixels the edge is y = 540 and the rain starts at 570.
  GameObject* rain = Child("ConfettiRain", parent, {0, static_cast<float>(Screen::height()) * 0.5f + kRainAboveTop, 0});
  // The columns are children and inherit this turn. It is about the x axis, so their x offsets
  // still run across the screen.
  rain->transform().SetLocalEulerAngles(kDown);
  for (int i = 0; i < c.rainEmitters; ++i) {
    // Places each column in the middle of an equal share of the width. With 1920 pixels and 8
    // emitters the shares are 240 wide, so x runs from -840 for the first to 840 for the last.
    const float x = width * ((static_cast<float>(i) + 0.5f) / static_cast<float>(c.rainEmitters) - 0.5f);
    GameObject* column = Child(("RainColumn" + std::to_string(i)).c_str(), rain->transform(), {x, 0, 0});
    // Starts at the second colour because the centre emitter below takes the first, then wraps
    // round: with 3 colours the columns use 1, 2, 0, 1 and so on. A single colour gives index 0
    // throughout.
    Emitter(*column, c.rain, c.colours[static_cast<std::size_t>(i + 1) % c.colours.size()], true);
  }
  return Emitter(*rain, c.rain, c.colours.front(), true);
}

// A burst: one emitter per colour on the same spot.
ParticleSystem* BuildBurst(const char* name, const ConfettiContent& c, Transform& parent) {
  GameObject* burst = Child(name, parent);
  burst->transform().SetLocalEulerAngles(kUp);
  ParticleSystem* first = Emitter(*burst, c.burst, c.colours.front(), false);
  // Colour 0 is already on the burst object itself, so the children start at 1. They have no
  // offset of their own and inherit the upward turn.
  for (std::size_t i = 1; i < c.colours.size(); ++i) {
    Emitter(*Child((std::string(name) + "Colour" + std::to_string(i)).c_str(), burst->transform()), c.burst, c.colours[i],
            false);
  }
  return first;
}

}  // namespace

ContentLoad<ConfettiContent> ConfettiContent::Load(const fs::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<ConfettiContent> result;
  if (const auto parsed = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    ConfettiContent& c = result.value;
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    for (ContentObject& entry : root.List("colours", 1, 16)) {
      c.colours.push_back(entry.Colour("colour"));
      entry.Finish();
    }
    ContentObject rain = root.Object("rain");
    // Must be read before the move below: ReadEmitter finishes the section, and "emitters" would
    // count as unknown there if nobody had asked for it yet.
    c.rainEmitters = rain.Int("emitters", 1, 64);
    c.rain = ReadEmitter(std::move(rain), false);
    c.burst = ReadEmitter(root.Object("burst"), true);
    root.Finish();
  }
  // Drops whatever was filled in before the problem, so a caller does not get half-read settings.
  if (errors.failed()) result = {ConfettiContent{}, errors.message()};
  return result;
}

fs::path ConfettiContent::File(const fs::path& contentDir) { return contentDir / "effects" / "confetti.json"; }

GameObject* BuildConfetti(const ConfettiContent& c) {
  GameObject* root = GameObject::Create("ConfettiManager");
  root->SetLayer(LayerMask::UI);
  root->transform().SetPosition(kFarFromTheTrack);
  auto* confetti = root->AddComponent<ConfettiParticle>();
  Transform& t = root->transform();
  GameObject* eye = Child("ConfettiCam", t, {0, 0, -kCameraBack});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  // Half the screen height in units makes one unit one pixel, which is why the settings can be
  // given in pixels.
  camera->orthographicSize = static_cast<float>(Screen::height()) * 0.5f;
  camera->farClipPlane = kCameraFar;
  // Keeps the picture already drawn, so the confetti appears over the race and the HUD and not on
  // a blank background.
  camera->clearColor = false;
  camera->depth = kCameraDepth;
  camera->cullingMask = 1u << LayerMask::UI;
  // Starts inactive, so this extra camera draws nothing until its object is switched on.
  eye->SetActive(false);
  confetti->confettiCam = camera;
  confetti->confettiRain = BuildRain(c, t);
  confetti->confettiExplosion1 = BuildBurst("ConfettiExplosion1", c, t);
  confetti->confettiExplosion2 = BuildBurst("ConfettiExplosion2", c, t);
  return root;
}
