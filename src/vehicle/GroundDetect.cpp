/*
 * Tracks whether a wheel touches ground and picks a sound for hard landings. Start derives two
 * thresholds from the chassis mass and sets isGame, without which the collision handler plays
 * nothing. Trigger and collision callbacks share one flag, not a count of contacts: leaving one
 * object clears it, and the next stay callback for another sets it again.
 */
#include "vehicle/GroundDetect.h"

#include <string>

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

using platform::Collider;
using platform::Collision;

namespace {

bool IsGround(const platform::GameObject& object) { return object.CompareTag("Untagged"); }

GameManager* RaceController() { return GameManager::Exists() ? GameManager::instance() : nullptr; }

}  // namespace

void GroundDetect::Start() {
  if (platform::SceneManager::GetActiveSceneName() == "Garage") return;
  const float mass = ChassisMass();
  // An impulse is mass times change of speed, so its square grows with the mass squared; this
  // scaling lets light and heavy vehicles share one factor. A mass of 200 and a factor of 4 give
  // 160000, the square of an impulse of 400, or a change of 2 m/s.
  impactTreshold = impact.impactPerMassSq * mass * mass;
  impactTresholdLow = impact.impactMildPerMassSq * mass * mass;
  platform::Debug::Log("Impact Treshold : " + std::to_string(impactTreshold));
  isGame = true;
}

// The race's player vehicle; without a race controller, the vehicle this wheel is on.
float GroundDetect::ChassisMass() const {
  const GameManager* race = RaceController();
  const Motorcycle_Controller* vehicle = race && race->mc ? race->mc.get() : GetComponentInParent<Motorcycle_Controller>();
  return vehicle && vehicle->body ? vehicle->body->mass() : 0;
}

const char* GroundDetect::ImpactSound(float impulseSq) const {
  if (impulseSq > impactTreshold) return "impact";
  // With thresholds of 160000 and 40000, a squared impulse of 90000 plays the mild sound and 30000
  // plays none.
  if (impulseSq > impactTresholdLow && impulseSq < impactTreshold) return "impactMild";
  return nullptr;
}

void GroundDetect::OnTriggerEnter(Collider& other) {
  if (IsGround(other.gameObject())) onGround = true;
}

void GroundDetect::OnTriggerStay(Collider& other) {
  if (IsGround(other.gameObject())) onGround = true;
}

void GroundDetect::OnTriggerExit(Collider& other) {
  if (!IsGround(other.gameObject())) return;
  onGround = false;
  if (GameManager* race = RaceController()) race->CancelStuckCount();
}

void GroundDetect::OnCollisionEnter(const Collision& collision) {
  if (!IsGround(*collision.gameObject)) return;
  onGround = true;
  if (!isGame) return;
  // The impulse stays squared to match the thresholds, which saves a square root.
  const char* sound = ImpactSound(collision.impulse.sqrMagnitude());
  GameManager* race = RaceController();
  if (sound && race) race->PlayFX(sound);
}

void GroundDetect::OnCollisionStay(const Collision& collision) {
  if (IsGround(*collision.gameObject)) onGround = true;
}

void GroundDetect::OnCollisionExit(const Collision& collision) {
  if (IsGround(*collision.gameObject)) onGround = false;
}
