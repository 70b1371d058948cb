// Confetti for a won race: a rain of confetti over the whole screen, and fireworks of
// confetti bursts that go off every half second at random places on the screen, the
// two burst emitters taking turns. The confetti has a camera of its own that sees the
// screen in pixels, so the bursts are placed in screen pixels around its centre.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/particles.h"
#include "platform/render.h"

class ConfettiParticle : public platform::Behaviour {
 public:
  static constexpr const char* kRandomizeExplosions = "RandomizeExplosions";
  static constexpr float kFireworksEverySeconds = 0.5f;
  static constexpr float kBurstSpreadPerScreen = 0.4f;  // bursts lie within this share of the screen from its centre

  platform::Ref<platform::ParticleSystem> confettiRain;
  platform::Ref<platform::ParticleSystem> confettiExplosion1, confettiExplosion2;
  platform::Ref<platform::Camera> confettiCam;  // renders the confetti
  bool alternateFlag = false;                   // false: the second emitter bursts next

  ConfettiParticle();

  void PlayRain();
  void PlayFireworks();
  void RandomizeExplosions();
  void StopExplosions();
};
