/*
 * Turns the vehicle's physics contacts into race events. The callbacks ask ActiveRace for a
 * running race, sort the other object by tag or name, and let small helpers update GameManager,
 * play effects and hide collected items. Start has to fill mc before this works, since without a
 * vehicle no contact has an effect. Stopper zones use the whole enter, stay and exit sequence,
 * while pick-ups, water, the finish line and drums act on entry alone.
 */
#include "race/ItemTrigger.h"

#include <string>

#include "race/Database.h"
#include "race/GameManager.h"
#include "race/TerrainModifier.h"
#include "race/WaterSplash.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

namespace {

// Moves the effect group (the parent of its first system) to `at` and emits once:
// 4 particles from a system named "flare", 1 from any other.
void Burst(const GameManager::Particles& effect, Vec3 at) {
  if (effect.empty() || !effect.front()) return;
  if (Transform* group = effect.front()->transform().parent()) group->SetPosition(at);
  for (const auto& system : effect) {
    if (system) system->Emit(system->name() == "flare" ? 4 : 1);
  }
}

TerrainModifier* Zone(Collider& other) { return other.gameObject().GetComponentInParent<TerrainModifier>(); }

}  // namespace

int ItemTrigger::CoinValue(std::string_view coinName) {
  // The digits are followed by "pts", so the 1-point marker cannot match inside "item_coin_10pts"
  // and the order of the tests does not matter.
  if (coinName.find("item_coin_1pts") != std::string_view::npos) return 1;
  if (coinName.find("item_coin_5pts") != std::string_view::npos) return 5;
  if (coinName.find("item_coin_10pts") != std::string_view::npos) return 10;
  return 0;
}

void ItemTrigger::Start() {
  if (SceneManager::GetActiveSceneName() == "Garage") return;
  if (GameManager* gm = GameManager::instance()) mc = gm->mc;
  if (!waterSplash) waterSplash = GameObject::Find(kWaterSplashName);
}

// Gate for the contact handlers: returns null in the garage, without a vehicle or race, and once
// the run is dead, when it also disables this component. A non-null result means mc is set too,
// which the handlers rely on when they use it unchecked.
GameManager* ItemTrigger::ActiveRace() {
  if (!mc || SceneManager::GetActiveSceneName() == "Garage") return nullptr;
  GameManager* gm = GameManager::instance();
  if (!gm) return nullptr;
  if (gm->isDead) {
    SetEnabled(false);
    return nullptr;
  }
  return gm;
}

void ItemTrigger::OnTriggerEnter(Collider& other) {
  GameManager* gm = ActiveRace();
  if (!gm) return;
  GameObject& item = other.gameObject();
  if (item.CompareTag("Coin")) {
    CollectCoin(*gm, item);
  } else if (item.CompareTag("Diamond")) {
    CollectDiamond(*gm, item);
  } else if (item.CompareTag("Gas")) {
    CollectFuel(*gm, item);
  } else if (item.CompareTag("Stopper")) {
    if (TerrainModifier* zone = Zone(other); zone && !Database::ignoreStopper) zone->ParameterCheck();
  } else if (water_splash::IsWater(item.name())) {
    Splash(other);
  } else if (item.name() == "FinishLine") {
    // A finished level is won: without this the panel would read "Crashed".
    gm->Lose(GameManager::LoseState::Win);
    mc->Disable();
    gm->FinishGUI();
    gm->CelebrateFinishLine();
  }
}

// While the vehicle stays in the zone the throttle decides: accelerating calls for the reduction,
// letting go pauses it. OnTriggerExit ends the sequence by normalizing.
void ItemTrigger::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Stopper") || Database::ignoreStopper || !ActiveRace()) return;
  TerrainModifier* zone = Zone(other);
  if (!zone) return;
  if (mc->GetIsAccelerate()) zone->ReduceAttribute();
  else zone->PauseReduceAttribute();
}

void ItemTrigger::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Stopper") || Database::ignoreStopper || !ActiveRace()) return;
  if (TerrainModifier* zone = Zone(other)) zone->NormalizeAttribute();
}

void ItemTrigger::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Drum")) return;
  if (GameManager* gm = ActiveRace()) Explode(*gm, *collision.gameObject);
}

void ItemTrigger::CollectCoin(GameManager& gm, GameObject& coin) {
  // A coin without a value marker counts as 0: it adds nothing, but still shows the 1-point
  // effect, plays its note and disappears.
  const int value = CoinValue(coin.name());
  gm.AddCash(value);
  gm.tally.coinsPicked += value;
  const GameManager::Particles& effect = value == 5 ? gm.coin5 : value == 10 ? gm.coin10 : gm.coin1;
  Burst(effect, coin.transform().position());
  gm.PlayCoin();
  coin.SetActive(false);
}

void ItemTrigger::CollectDiamond(GameManager& gm, GameObject& diamond) {
  if (gm.diamondParticle) {
    gm.diamondParticle->transform().SetPosition(diamond.transform().position());
    gm.diamondParticle->Emit(10);
  }
  gm.PlayFX("diamond");
  gm.AddDiamond();
  diamond.SetActive(false);
}

void ItemTrigger::CollectFuel(GameManager& gm, GameObject& can) {
  gm.Refuel();
  Burst(gm.jerryCan, can.transform().position());
  gm.PlayFX("gas");
  can.SetActive(false);
  gm.RemoveFuel(can);
}

void ItemTrigger::Splash(const Collider& water) {
  if (waterSplash) water_splash::PlayOn(*waterSplash, water, transform().position(), false);
}

void ItemTrigger::Explode(GameManager& gm, const GameObject& drum) {
  gm.Lose(GameManager::LoseState::Crash);
  mc->Dead();
  gm.PlayFX("explosion");
  // A trigger passes through other colliders; made solid, this part can bump into the scene after
  // the blast.
  if (auto* own = GetComponent<Collider>()) own->SetIsTrigger(false);
  const Vec3 blast = drum.transform().position();
  for (Collider* near : Physics::OverlapSphere(blast, kDrumBlastRadius)) {
    // Colliders without a rigidbody, such as fixed scenery, have nothing to push and are skipped.
    if (Rigidbody* body = near->attachedRigidbody()) body->AddExplosionForce(kDrumBlastForce, blast, 0, kDrumBlastLift);
  }
  gm.Explode();
}
