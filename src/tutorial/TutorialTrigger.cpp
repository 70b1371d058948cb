#include "tutorial/TutorialTrigger.h"

#include "platform/physics_colliders.h"
#include "platform/scene.h"
#include "tutorial/Tutorial.h"

using namespace platform;

void TutorialTrigger::OnTriggerEnter(Collider& other) {
  if (!tuts) return;
  GameObject& reached = other.gameObject();
  const std::string_view name = reached.name();
  if (name == kBackwardTrigger) {
    // Used up at the first contact, also for the chassis' other colliders in this step.
    if (!other.enabled()) return;
    other.SetEnabled(false);
    Destroy(&reached);
    tuts->PhaseReverse();
  } else if (name == kGasCan) {
    tuts->PhaseJump();
  } else if (name == kAirtimeTrigger) {
    tuts->PhaseTiltFront();
  } else if (name == kFinishTrigger) {
    tuts->PhaseFinish();
  }
}
