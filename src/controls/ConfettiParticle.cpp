/*
 * Starts and stops the confetti emitters and moves the bursts about the screen. PlayFireworks sets
 * up a repeating call of RandomizeExplosions, which runs until StopExplosions cancels it by the
 * same name.
 */
#include "controls/ConfettiParticle.h"

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/transform.h"

using namespace platform;

namespace {

// An emitter plays together with the emitters below it (one per confetti colour).
void PlayWithChildren(ParticleSystem& system) {
  for (ParticleSystem* part : system.gameObject().GetComponentsInChildren<ParticleSystem>(true)) part->Play();
}

void StopWithChildren(ParticleSystem& system) {
  for (ParticleSystem* part : system.gameObject().GetComponentsInChildren<ParticleSystem>(true)) part->Stop();
}

}  // namespace

// The name bound here is the one that PlayFireworks schedules and StopExplosions cancels.
ConfettiParticle::ConfettiParticle() { Expose(kRandomizeExplosions, &ConfettiParticle::RandomizeExplosions); }

void ConfettiParticle::PlayRain() {
  if (confettiCam) {
    // The camera sees the screen in pixels, whatever its size is now.
    confettiCam->orthographicSize = static_cast<float>(Screen::height()) * 0.5f;
    confettiCam->gameObject().SetActive(true);
  }
  if (confettiRain) PlayWithChildren(*confettiRain);
}

void ConfettiParticle::PlayFireworks() {
  // The first burst goes off at once, and the repeats begin one interval later.
  RandomizeExplosions();
  InvokeRepeating(kRandomizeExplosions, kFireworksEverySeconds, kFireworksEverySeconds);
}

void ConfettiParticle::RandomizeExplosions() {
  Debug::Log("Randomize Explosion");
  const Ref<ParticleSystem>& burst = alternateFlag ? confettiExplosion1 : confettiExplosion2;
  // The turn passes on before the null check, so a missing emitter only loses its own turns and
  // the other still bursts on every second call.
  alternateFlag = !alternateFlag;
  if (!burst) return;
  RandomGenerator& random = Engine::Current().Get<ParticleRandom>().generator;
  // On a screen 1920 pixels wide this is 768, so x falls between -768 and 768.
  const float halfWidth = kBurstSpreadPerScreen * static_cast<float>(Screen::width());
  const float halfHeight = kBurstSpreadPerScreen * static_cast<float>(Screen::height());
  Transform& at = burst->transform();
  const float x = random.Range(-halfWidth, halfWidth);
  const float y = random.Range(-halfHeight, halfHeight);
  at.SetLocalPosition({x, y, at.localPosition().z});
  PlayWithChildren(*burst);
}

void ConfettiParticle::StopExplosions() {
  // Stopping the emitters alone would not last: the next scheduled call would start a burst again.
  // The rain is not touched here.
  CancelInvoke(kRandomizeExplosions);
  for (const auto& burst : {confettiExplosion1, confettiExplosion2}) {
    if (burst) StopWithChildren(*burst);
  }
}
