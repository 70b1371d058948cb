/*
 * Ends the run when a fatal part touches something deadly. Start arms the collider outside the
 * garage; the trigger handler then filters contacts, reports the kind of loss to the game manager
 * and retires the component.
 */
#include "race/DeadTrigger.h"

#include "race/GameManager.h"
#include "race/ItemTrigger.h"
#include "race/WaterSplash.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

bool DeadTrigger::IsFatal(const GameObject& other) {
  for (std::string_view tag : {"Coin", "Gas", "Diamond", "Stopper", "Tutorial"}) {
    if (other.CompareTag(tag)) return false;
  }
  if (other.name() == "FinishLine") return false;
  const int layer = other.layer();
  return layer != LayerMask::Rider && layer != LayerMask::Vehicle && layer != LayerMask::GUI && layer != LayerMask::Wheel;
}

void DeadTrigger::Start() {
  deadTrigger = this;
  collider = GetComponent<Collider>();
  if (!waterSplash) waterSplash = GameObject::Find(ItemTrigger::kWaterSplashName);
  if (!collider) return;
  if (SceneManager::GetActiveSceneName() == "Garage") {
    collider->SetEnabled(false);
    return;
  }
  collider->SetEnabled(true);
  collider->SetIsTrigger(true);
}

void DeadTrigger::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::instance();
  if (isDead || !gm || gm->isDead || !IsFatal(other.gameObject())) return;
  // Water selects the loss state and adds the splash; both branches then share the shutdown below.
  if (water_splash::IsWater(other.gameObject().name())) {
    gm->Lose(GameManager::LoseState::Drown);
    Splash(other);
  } else {
    gm->Lose(GameManager::LoseState::Crash);
  }
  if (gm->mc) gm->mc->Dead();
  SetEnabled(false);
  // Members are still used below, so this relies on the component outliving the call.
  Destroy(this);
  // The collider stays behind as a solid one, so the part now collides instead of passing through.
  if (collider) collider->SetIsTrigger(false);
  isDead = true;
}

void DeadTrigger::Splash(const Collider& water) {
  if (waterSplash) water_splash::PlayOn(*waterSplash, water, transform().position(), true);
}
