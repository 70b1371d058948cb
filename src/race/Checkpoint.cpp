/*
 * Contact with the tagged object moves a shared respawn point, from which a fresh vehicle can be
 * instantiated.
 */
#include "race/Checkpoint.h"

#include "platform/physics.h"

using namespace platform;

void Checkpoint::Start() {
  audioSource = GetComponent<AudioSource>();
  // Static, so the checkpoint that starts last sets the template for all of them.
  moto = motorcycleTemplate;
}

void Checkpoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(tagToCheck) || lastPoint.get() == &gameObject()) return;
  lastPoint = &gameObject();
  if (objectToChangeColor) objectToChangeColor->material().color = activatedColor;
  if (audioSource) audioSource->Play();
}

GameObject* Checkpoint::Reset() {
  if (!lastPoint || !moto) return nullptr;
  return Instantiate(*moto, lastPoint->transform().position(), Quat::identity());
}
