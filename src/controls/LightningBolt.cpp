/*
 * Derives a flash strength from the storm light's intensity each frame and drives the sky colours
 * and the bolt from it. Start must record the resting colours before LateUpdate blends away from
 * them.
 */
#include "controls/LightningBolt.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/transform.h"

using namespace platform;

namespace {
constexpr std::uint32_t kBoltSeedMix = 0x165667b1u;
}

void LightningBolt::Awake() { random.Seed(Engine::Current().config().seed ^ kBoltSeedMix); }

void LightningBolt::Start() {
  // An empty camera still gets an entry, so that both lists share their indices.
  for (const auto& camera : skies) restingSkies_.push_back(camera ? camera->backgroundColor : Color{});
  if (bolt) bolt->SetActive(false);
}

float LightningBolt::FlashAmount() const {
  if (!lightning || !lightning->lightningLight) return 0;
  const float above = lightning->lightningLight->intensity - lightning->normalIntensity;
  const float range = lightning->bigFlashIntensity - lightning->normalIntensity;
  // With the light at 1.2, resting at 0.35 and a big flash of 2.2, this is 0.85 / 1.85, about
  // 0.46. A range of zero or less gives no flash.
  return range > 0 ? std::clamp(above / range, 0.0f, 1.0f) : 0.0f;
}

void LightningBolt::LateUpdate() {
  const float flash = FlashAmount();
  for (std::size_t i = 0; i < skies.size(); ++i) {
    if (skies[i]) skies[i]->backgroundColor = Lerp(restingSkies_[i], flashSky, flash);
  }
  const bool striking = flash > 0;
  // Drawn only when the light rises from rest, so the bolt keeps its place across the view while
  // it burns.
  if (striking && !striking_) across_ = random.Range(-spread, spread);
  striking_ = striking;
  if (!bolt) return;
  bolt->SetActive(striking);
  const Camera* view = Camera::main();
  if (striking && view) PlaceBolt(*view);
}

void LightningBolt::PlaceBolt(const Camera& camera) {
  const Transform& eye = camera.transform();
  Transform& t = bolt->transform();
  t.SetPosition(eye.position() + eye.forward() * distance + eye.right() * across_ + eye.up() * top);
  t.SetRotation(eye.rotation());
}
