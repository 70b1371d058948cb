// Dirt thrown up where a digging part touches plain ground (an untagged object): the
// effect plays while the contact lasts.
#pragma once

#include "platform/particles.h"
#include "platform/physics.h"

class HellDigger : public platform::Behaviour {
 public:
  platform::Ref<platform::ParticleSystem> dirt;

  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
};
