/*
 * Reads a world's weather settings within fixed limits and turns them into scene objects. The
 * values pass unchanged from the reader to the two build steps, which must run in order: the storm
 * first, then the cameras' share once the race cameras exist. The second step finds the storm by
 * searching the scene for its bolt component, so nothing but the settings is handed from one to
 * the other. Lightning and colour filter are independent, and a world may have either, both or
 * neither.
 */
#include "scenes/WeatherBuilder.h"

#include <memory>

#include "controls/CameraColorFilter.h"
#include "controls/LightningBolt.h"
#include "controls/LightningEffect.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"

using namespace platform;

namespace {

constexpr float kMaxSeconds = 120;
constexpr float kMaxIntensity = 10;
constexpr float kMaxMetres = 500;
constexpr float kMaxSaturation = 3;
// A fixed seed gives the same zigzag for the same settings on each build.
constexpr std::uint32_t kBoltShapeSeed = 7;

using Bolt = WeatherContent::Bolt;
using Lightning = WeatherContent::Lightning;

// Each row gives a key, its lowest and highest value and the member it fills. Two limits guard
// BoltMesh: at least 1 segment, because it divides by the count, and a taper of at most 1, because
// more would turn the width negative at the tip.
constexpr NumberField<Bolt> kBoltFields[] = {
    {"distance", 5, kMaxMetres, &Bolt::distance},
    {"top", -kMaxMetres, kMaxMetres, &Bolt::top},
    {"length", 1, kMaxMetres, &Bolt::length},
    {"spread", 0, kMaxMetres, &Bolt::spread},
    {"width", 0.05f, 20, &Bolt::width},
    {"segments", 1, 32, &Bolt::segments},
    {"jag", 0, 50, &Bolt::jag},
    {"taper", 0, 1, &Bolt::taper},
};

constexpr NumberField<Lightning> kLightningFields[] = {
    {"min_interval", 0.1f, kMaxSeconds, &Lightning::minInterval},
    {"max_interval", 0.1f, kMaxSeconds, &Lightning::maxInterval},
    {"normal_intensity", 0, kMaxIntensity, &Lightning::normalIntensity},
    {"small_flash_intensity", 0, kMaxIntensity, &Lightning::smallFlashIntensity},
    {"big_flash_intensity", 0, kMaxIntensity, &Lightning::bigFlashIntensity},
    {"min_thunder_delay", 0, kMaxSeconds, &Lightning::minThunderDelay},
    {"max_thunder_delay", 0, kMaxSeconds, &Lightning::maxThunderDelay},
};

constexpr NumberField<Vec3> kAngleFields[] = {
    {"x", -360, 360, &Vec3::x},
    {"y", -360, 360, &Vec3::y},
    {"z", -360, 360, &Vec3::z},
};

Bolt ReadBolt(ContentObject bolt) {
  Bolt b;
  b.colour = bolt.Colour("colour");
  bolt.ReadNumbers(b, kBoltFields);
  bolt.Finish();
  return b;
}

Lightning ReadLightning(ContentObject storm) {
  Lightning l;
  storm.ReadNumbers(l, kLightningFields);
  // These checks compare two fields, which the table's single ranges cannot do. Equal intervals or
  // delays pass, giving a fixed wait, but the big flash must be strictly brighter than the normal
  // light: 0.35 against 0.35 is refused.
  storm.Require(l.minInterval <= l.maxInterval, "max_interval", "must not be below min_interval");
  storm.Require(l.bigFlashIntensity > l.normalIntensity, "big_flash_intensity", "must be above normal_intensity");
  storm.Require(l.minThunderDelay <= l.maxThunderDelay, "max_thunder_delay", "must not be below min_thunder_delay");
  l.light = storm.Colour("light");
  l.lightAngles = ReadNumberSection<Vec3>(storm.Object("light_angles"), kAngleFields);
  l.flashSky = storm.Colour("flash_sky");
  l.bolt = ReadBolt(storm.Object("bolt"));
  storm.Finish();
  return l;
}

// A flat zigzag ribbon hanging down from its origin in the local x/y plane.
std::shared_ptr<const Mesh> BoltMesh(const WeatherContent::Bolt& bolt) {
  auto mesh = std::make_shared<Mesh>();
  RandomGenerator shape(kBoltShapeSeed);
  const float step = bolt.length / static_cast<float>(bolt.segments);
  const float half = bolt.width * 0.5f;
  float x = 0;
  // One more row than there are segments, each a left and a right vertex: 8 segments make 9 rows,
  // 18 vertices and 16 triangles.
  for (int i = 0; i <= bolt.segments; ++i) {
    const float y = -step * static_cast<float>(i);
    // The width shrinks evenly from full at the top to 1 - taper at the tip, so a taper of 0.7
    // leaves 0.3 of it.
    const float taper = 1 - bolt.taper * static_cast<float>(i) / static_cast<float>(bolt.segments);
    mesh->vertices.push_back({x - half * taper, y, 0});
    mesh->vertices.push_back({x + half * taper, y, 0});
    if (i > 0) {
      // Joins the previous row (a, a + 1) to this one (a + 2, a + 3) with two triangles. For i =
      // 1, a is 0 and they are 0, 1, 3 and 0, 3, 2. The first row has nothing above it to join.
      const auto a = static_cast<std::uint32_t>(2 * i - 2);
      mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // Bends add up, each starting from the last. The shift comes after the row is stored, so the
    // bolt's top stays at x = 0.
    x += shape.Range(-bolt.jag, bolt.jag);
  }
  return mesh;
}

GameObject* BuildBolt(const WeatherContent::Bolt& look) {
  GameObject* bolt = GameObject::Create("LightningBolt");
  auto* renderer = bolt->AddComponent<MeshRenderer>();
  renderer->meshKind = MeshRenderer::MeshKind::Custom;
  renderer->mesh = BoltMesh(look);
  renderer->castShadows = false;
  Material& material = renderer->material();
  material.shader = "Unlit/Color";
  material.color = look.colour;
  return bolt;
}

}  // namespace

WeatherContent WeatherContent::Read(ContentObject weather) {
  WeatherContent content;
  content.saturation = weather.OptionalFloat("saturation", 0, kMaxSaturation);
  if (auto storm = weather.OptionalObject("lightning")) content.lightning = ReadLightning(std::move(*storm));
  weather.Finish();
  return content;
}

// Returns the thunder object, not the storm, because the race takes the thunder as its weather
// object. The bolt gets no parent here, so the storm's light angles do not tilt it.
GameObject* BuildStorm(const WeatherContent& weather, AudioClipRef thunder) {
  if (!weather.lightning) return nullptr;
  const WeatherContent::Lightning& l = *weather.lightning;
  GameObject* storm = GameObject::Create("Storm");
  storm->transform().SetEulerAngles(l.lightAngles);
  auto* light = storm->AddComponent<Light>();
  light->color = l.light;
  auto* lightning = storm->AddComponent<LightningEffect>();
  lightning->lightningLight = light;
  lightning->minInterval = l.minInterval;
  lightning->maxInterval = l.maxInterval;
  lightning->normalIntensity = l.normalIntensity;
  lightning->smallFlashIntensity = l.smallFlashIntensity;
  lightning->bigFlashIntensity = l.bigFlashIntensity;
  lightning->minThunderDelay = l.minThunderDelay;
  lightning->maxThunderDelay = l.maxThunderDelay;
  // The thunder is the race's weather object: it rides along with the camera rig.
  GameObject* sound = GameObject::Create("Thunder");
  auto* source = sound->AddComponent<AudioSource>();
  source->clip = std::move(thunder);
  source->playOnAwake = false;
  // Tests the source's clip because thunder has been moved from by now. Without a clip the effect
  // gets no audio source, though the thunder object is still returned.
  if (source->clip) lightning->thunderAudio = source;
  auto* view = storm->AddComponent<LightningBolt>();
  view->lightning = lightning;
  view->bolt = BuildBolt(l.bolt);
  view->flashSky = l.flashSky;
  view->distance = l.bolt.distance;
  view->top = l.bolt.top;
  view->spread = l.bolt.spread;
  return sound;
}

// Call once per scene: each call adds another filter and another sky entry for the same camera.
void AttachWeatherToCameras(const WeatherContent& weather) {
  LightningBolt* storm = FindObjectOfType<LightningBolt>(true);
  for (Camera* camera : FindObjectsOfType<Camera>(true)) {
    if (camera->orthographic) continue;  // the GUI and confetti keep their colours
    if (weather.saturation) camera->gameObject().AddComponent<CameraColorFilter>()->saturation = *weather.saturation;
    // The flash works on a camera's clear colour, so cameras without one are left out.
    if (storm && camera->clearColor) storm->skies.emplace_back(camera);
  }
}
