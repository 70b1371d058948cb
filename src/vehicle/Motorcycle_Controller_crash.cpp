// Motorcycle_Controller: the crash routine.
#include "controls/CamMarker.h"
#include "controls/GameInput.h"
#include "controls/SmoothFollow.h"
#include "platform/gameobject.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "race/GameManager.h"
#include "race/Life.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/RagdollReference.h"

using platform::LayerMask;
using LoseState = GameManager::LoseState;

namespace {

constexpr float kWreckHearingMetres = 120;  // the engine is heard this far once the run is over
constexpr float kDrownPitch = 0.4f;         // the engine chokes under water
constexpr const char* kRiderRootBone = "Driver_Bip001";

GameManager* RaceController() { return GameManager::Exists() ? GameManager::instance() : nullptr; }

}  // namespace

// Called once the race controller's isDead and loseState are set.
void Motorcycle_Controller::Dead() {
  if (crashed_) return;
  crashed_ = true;
  GameManager* race = RaceController();
  if (race && race->life) race->life->Decrement();
  if (race) race->FinishGUI();
  if (GameInput* input = GameInput::instance()) input->isInputActive = false;
  SetEnabled(false);
  QuietWreck();
  const LoseState state = race ? race->loseState : LoseState::Crash;
  if (state == LoseState::Crash || state == LoseState::Drown) StopCameraFollow();
  if (state == LoseState::Crash) {
    ThrowRider();
    if (blobDriver) blobDriver->SetActive(true);
    if (race) race->PlayFX("dead");
    ActivateWheelCollider(true);
  } else if (state == LoseState::Drown) {
    minPitch = kDrownPitch;
    if (audioSource) audioSource->pitch = kDrownPitch;
    ThrowRider();
  }
  if (state == LoseState::Fuel || state == LoseState::Lose) {
    BringToRest();
  } else {
    ReleaseRagdoll();
  }
}

// The camera stays where the run ended instead of chasing the tumbling wreck.
void Motorcycle_Controller::StopCameraFollow() {
  if (!CamMarker::exists()) return;
  if (SmoothFollow* follow = CamMarker::instance()->GetCameraFollow()) follow->target = nullptr;
}

void Motorcycle_Controller::QuietWreck() {
  if (body) {
    if (auto* capsule = body->GetComponent<platform::CapsuleCollider>()) capsule->SetEnabled(true);
  }
  if (smokePS) smokePS->Stop();
  if (audioSource) {
    audioSource->maxDistance = kWreckHearingMetres;
    audioSource->pitch = minPitch;
  }
  if (bonusText) bonusText->gameObject().SetActive(false);
  platform::Transform* rootBone = driver ? driver->transform().Find(kRiderRootBone) : nullptr;
  auto* rootBody = rootBone ? rootBone->gameObject().GetComponent<platform::Rigidbody>() : nullptr;
  if (rootBody) rootBody->SetConstraints(platform::RigidbodyConstraints::FreezePositionX);
}

// The rider leaves the chassis where it sits; its animation no longer holds it.
void Motorcycle_Controller::ThrowRider() {
  if (!driver) return;
  driver->SetEnabled(false);
  driver->transform().SetParent(nullptr, true);
}

void Motorcycle_Controller::ReleaseRagdoll() {
  if (driver) driver->Stop();
  for (const int layer : {LayerMask::Vehicle, LayerMask::RiderCollider, LayerMask::Rider, LayerMask::Wheel}) {
    platform::Physics::IgnoreLayerCollision(LayerMask::Rider, layer, false);
  }
  auto* ragdoll = GetComponent<RagdollReference>();
  if (!ragdoll) return;
  ragdoll->ActivateRagdoll();
  ragdoll->ActivateVehicleRigidbody();
  ragdoll->ActivateRigidbody();
}

// Out of fuel or lost: the rider stays seated and the vehicle stops.
void Motorcycle_Controller::BringToRest() {
  if (audioSource) audioSource->Stop();
  if (GameInput* input = GameInput::instance()) input->SetEnabled(false);
  StopMovement();
}
