// A thunderstorm over a stormy level: now and then the storm light flashes, once
// briefly or twice hard, and the thunder follows a moment later. The strikes run in a
// timed routine for as long as the object lives, on scaled game time.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/random.h"
#include "platform/render.h"

class LightningEffect : public platform::Behaviour {
 public:
  static constexpr float kBigFlashAbove = 0.6f;  // a draw in [0, 1] above this flashes big
  static constexpr float kSmallFlashSeconds = 0.06f;
  static constexpr float kBigFlashFirstSeconds = 0.05f;
  static constexpr float kBigFlashGapSeconds = 0.04f;
  static constexpr float kBigFlashSecondSeconds = 0.06f;
  static constexpr float kBigFlashSecondShare = 0.7f;  // the second burst of a big flash, of the first

  platform::Ref<platform::Light> lightningLight;  // the light that flashes; needed
  platform::Ref<platform::AudioSource> thunderAudio;  // none: the storm is silent
  float minInterval = 4, maxInterval = 10;            // seconds between strikes
  float normalIntensity = 0.35f;                      // between flashes
  float smallFlashIntensity = 1.2f;
  float bigFlashIntensity = 2.2f;
  float minThunderDelay = 0.2f, maxThunderDelay = 0.8f;  // seconds from flash to thunder
  // The storm's own draws, seeded from the engine seed, so that strikes never shift
  // the random numbers of the race.
  platform::RandomGenerator random;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine Storm();
  platform::Routine SmallFlash();
  platform::Routine BigFlash();
  void SetIntensity(float intensity);
  void PlayThunder();
};
