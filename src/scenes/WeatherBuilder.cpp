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
constexpr std::uint32_t kBoltShapeSeed = 7;

WeatherContent::Bolt ReadBolt(ContentObject bolt) {
  WeatherContent::Bolt b;
  b.colour = bolt.Colour("colour");
  b.distance = bolt.Float("distance", 5, kMaxMetres);
  b.top = bolt.Float("top", -kMaxMetres, kMaxMetres);
  b.length = bolt.Float("length", 1, kMaxMetres);
  b.spread = bolt.Float("spread", 0, kMaxMetres);
  b.width = bolt.Float("width", 0.05f, 20);
  b.segments = bolt.Int("segments", 1, 32);
  b.jag = bolt.Float("jag", 0, 50);
  b.taper = bolt.Float("taper", 0, 1);
  bolt.Finish();
  return b;
}

WeatherContent::Lightning ReadLightning(ContentObject storm) {
  WeatherContent::Lightning l;
  l.minInterval = storm.Float("min_interval", 0.1f, kMaxSeconds);
  l.maxInterval = storm.Float("max_interval", 0.1f, kMaxSeconds);
  storm.Require(l.minInterval <= l.maxInterval, "max_interval", "must not be below min_interval");
  l.normalIntensity = storm.Float("normal_intensity", 0, kMaxIntensity);
  l.smallFlashIntensity = storm.Float("small_flash_intensity", 0, kMaxIntensity);
  l.bigFlashIntensity = storm.Float("big_flash_intensity", 0, kMaxIntensity);
  storm.Require(l.bigFlashIntensity > l.normalIntensity, "big_flash_intensity", "must be above normal_intensity");
  l.minThunderDelay = storm.Float("min_thunder_delay", 0, kMaxSeconds);
  l.maxThunderDelay = storm.Float("max_thunder_delay", 0, kMaxSeconds);
  storm.Require(l.minThunderDelay <= l.maxThunderDelay, "max_thunder_delay", "must not be below min_thunder_delay");
  l.light = storm.Colour("light");
  ContentObject angles = storm.Object("light_angles");
  l.lightAngles = {angles.Float("x", -360, 360), angles.Float("y", -360, 360), angles.Float("z", -360, 360)};
  angles.Finish();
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
  for (int i = 0; i <= bolt.segments; ++i) {
    const float y = -step * static_cast<float>(i);
    const float taper = 1 - bolt.taper * static_cast<float>(i) / static_cast<float>(bolt.segments);
    mesh->vertices.push_back({x - half * taper, y, 0});
    mesh->vertices.push_back({x + half * taper, y, 0});
    if (i > 0) {
      const auto a = static_cast<std::uint32_t>(2 * i - 2);
      mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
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

void AttachWeatherToCameras(const WeatherContent& weather) {
  LightningBolt* storm = FindObjectOfType<LightningBolt>(true);
  for (Camera* camera : FindObjectsOfType<Camera>(true)) {
    if (camera->orthographic) continue;  // the GUI and confetti keep their colours
    if (weather.saturation) camera->gameObject().AddComponent<CameraColorFilter>()->saturation = *weather.saturation;
    if (storm && camera->clearColor) storm->skies.emplace_back(camera);
  }
}
