// A checkpoint: the last one the player reached is where a respawn puts a fresh
// vehicle. Reaching one colours its marker and plays its sound.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"

class Checkpoint : public platform::Behaviour {
 public:
  // --- scene configuration ---
  platform::TemplateRef motorcycleTemplate;
  std::string tagToCheck = "Player";
  platform::Color activatedColor{0, 1, 0, 1};
  platform::Ref<platform::Renderer> objectToChangeColor;

  platform::Ref<platform::AudioSource> audioSource;

  // Shared by all checkpoints.
  static inline platform::Ref<platform::GameObject> lastPoint;  // the last reached checkpoint
  static inline platform::TemplateRef moto;                     // the vehicle a respawn makes

  // A fresh vehicle at the last checkpoint, with no rotation; none when there is none.
  static platform::GameObject* Reset();

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void Start() override;
};
