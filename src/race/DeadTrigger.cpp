#include "race/DeadTrigger.h"

#include "race/GameManager.h"
#include "race/ItemTrigger.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

namespace {

bool IsWater(std::string_view name) { return name == "waterTop" || name == "waterMiddle"; }

}  // namespace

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
  if (IsWater(other.gameObject().name())) {
    gm->Lose(GameManager::LoseState::Drown);
    Splash(other);
  } else {
    gm->Lose(GameManager::LoseState::Crash);
  }
  if (gm->mc) gm->mc->Dead();
  SetEnabled(false);
  Destroy(this);
  if (collider) collider->SetIsTrigger(false);
  isDead = true;
}

void DeadTrigger::Splash(const Collider& water) {
  if (!waterSplash) return;
  const Vec3 here = transform().position();
  waterSplash->transform().SetPosition({here.x, water.transform().position().y, here.z});
  for (ParticleSystem* system : waterSplash->GetComponentsInChildren<ParticleSystem>()) {
    system->Stop();
    system->Play();
  }
}
