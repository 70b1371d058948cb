/*
 * Runs an endless routine of wait, flash, wait and thunder. Storm awaits each flash to its end, so
 * flashes do not overlap and every one leaves the light at its normal intensity.
 */
#include "controls/LightningEffect.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "race/Database.h"

using namespace platform;

namespace {
constexpr std::uint32_t kStormSeedMix = 0x27d4eb2du;
}

void LightningEffect::Awake() { random.Seed(Engine::Current().config().seed ^ kStormSeedMix); }

void LightningEffect::Start() {
  // Without a light the routine never starts, so there is no thunder either.
  if (!lightningLight) {
    Debug::LogError("LightningEffect: \"" + name() + "\" has no light to flash");
    return;
  }
  SetIntensity(normalIntensity);
  StartCoroutine(Storm());
}

Routine LightningEffect::Storm() {
  co_await WaitForSeconds{random.Range(minInterval, maxInterval)};
  while (true) {
    // For an even draw, about four flashes in ten are big.
    if (random.Value() > kBigFlashAbove) {
      co_await BigFlash();
    } else {
      co_await SmallFlash();
    }
    // Counted from the end of the flash: a big one lasts 0.05 + 0.04 + 0.06 = 0.15 seconds, so a
    // delay of 0.2 puts the thunder 0.35 seconds after the first burst.
    co_await WaitForSeconds{random.Range(minThunderDelay, maxThunderDelay)};
    PlayThunder();
    co_await WaitForSeconds{random.Range(minInterval, maxInterval)};
  }
}

Routine LightningEffect::SmallFlash() {
  SetIntensity(smallFlashIntensity);
  co_await WaitForSeconds{kSmallFlashSeconds};
  SetIntensity(normalIntensity);
}

Routine LightningEffect::BigFlash() {
  SetIntensity(bigFlashIntensity);
  co_await WaitForSeconds{kBigFlashFirstSeconds};
  SetIntensity(normalIntensity);
  co_await WaitForSeconds{kBigFlashGapSeconds};
  // With the default intensity of 2.2 the second burst reaches 1.54.
  SetIntensity(kBigFlashSecondShare * bigFlashIntensity);
  co_await WaitForSeconds{kBigFlashSecondSeconds};
  SetIntensity(normalIntensity);
}

void LightningEffect::SetIntensity(float intensity) {
  if (lightningLight) lightningLight->intensity = intensity;
}

void LightningEffect::PlayThunder() {
  // The player's sound-effects switch silences the thunder like every other effect.
  if (thunderAudio && Database::isSFXon) thunderAudio->Play();
}
