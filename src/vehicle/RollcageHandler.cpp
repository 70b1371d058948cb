/*
 * Counts down the cage's health as the detector reports hits. A hit swaps the visible part, starts
 * the invincibility and the blink, and takes a life; Update ends the invincibility by timer and
 * decides whether the cage stays solid. The blink is a coroutine with its own timing, so it runs
 * beside that timer rather than being driven by it.
 */
#include "vehicle/RollcageHandler.h"

#include <string>

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/time.h"
#include "race/GameManager.h"
#include "race/Life.h"

using platform::Collider;
using platform::Debug;

void RollcageHandler::OnEnable() {
  if (detector) subscription_ = detector->onCollide.Subscribe(this, [this](Collider& other) { OnHit(other); });
}

void RollcageHandler::OnDisable() {
  if (detector) detector->onCollide.Unsubscribe(subscription_);
}

void RollcageHandler::SetTuning(const RollcageTuning& tuning) {
  // Start derives the health and the blink count from this, so a later call changes the
  // invincibility time but neither of those.
  tuning_ = tuning;
  maxRollcageInvincibilityTime = tuning.invincibilitySeconds;
}

void RollcageHandler::Start() {
  rollcageHealth = tuning_.hits;
  maxRollcageBlinkTime = tuning_.blinkShareOfInvincibility * maxRollcageInvincibilityTime;
  const float cycleSeconds = 2 * tuning_.blinkHalfSeconds;
  // Only whole cycles count: 5 s of invincibility with a share of 0.5 gives 2.5 s of blinking, and
  // half-blinks of 0.25 s make that 5 cycles. A zero cycle length gives no blinks instead of a
  // division by zero.
  blinkingInOutNumber = cycleSeconds > 0 ? static_cast<int>(maxRollcageBlinkTime / cycleSeconds) : 0;
  ShowRollcageForHealth();
  SetRollcagePhysics(true);
  if (vehicle) baseVehicleColor = vehicle->material().color;
}

void RollcageHandler::Update() {
  if (!isRollcageInvincible) return;
  rollcageInvincibilityTimer += platform::Time::deltaTime();
  if (rollcageInvincibilityTimer < maxRollcageInvincibilityTime) return;
  isRollcageInvincible = false;
  rollcageInvincibilityTimer = 0;
  // At zero health the collider and detector go off here, not at the last hit itself.
  SetRollcagePhysics(rollcageHealth > 0);
  Debug::Log("Rollcage is no longer invincible.");
}

void RollcageHandler::ActivateRollcageInvincible(bool active) {
  // Logged when it starts rather than every frame it lasts.
  if (active && !isRollcageInvincible) Debug::Log("Rollcage is invincible! Timer: 0");
  isRollcageInvincible = active;
  rollcageInvincibilityTimer = 0;
}

void RollcageHandler::StartBlinking() { StartCoroutine(Blink()); }

void RollcageHandler::OnHit(Collider& other) {
  if (isRollcageInvincible || !other.gameObject().CompareTag("Untagged")) return;
  ReduceHealth();
}

void RollcageHandler::ReduceHealth() {
  if (rollcageHealth <= 0) {
    Debug::Log("Rollcage already destroyed!");
    return;
  }
  --rollcageHealth;
  Debug::Log("Rollcage damaged! Health: " + std::to_string(rollcageHealth));
  // Must come before the blink: it picks the part to tint and records that part's normal colour,
  // which the blink restores.
  ShowRollcageForHealth();
  ActivateRollcageInvincible(true);
  StartBlinking();
  GameManager* race = GameManager::Exists() ? GameManager::instance() : nullptr;
  if (race && race->life) race->life->Decrement();
}

// Full health shows the intact cage, any health between the damaged one, 0 none.
void RollcageHandler::ShowRollcageForHealth() {
  const bool intact = rollcageHealth >= tuning_.hits;
  const bool damaged = rollcageHealth > 0 && !intact;
  const auto show = [this](std::size_t part, bool active) {
    if (rollcageParts[part]) rollcageParts[part]->gameObject().SetActive(active);
  };
  // With 3 hits, health 3 is intact, 2 and 1 are damaged. The extra health test matters when the
  // tuning gives 0 hits, since 0 would otherwise pass as intact.
  show(0, intact && rollcageHealth > 0);
  show(1, damaged);
  activeRollcage = nullptr;
  if (rollcageHealth > 0) activeRollcage = rollcageParts[intact ? 0 : 1];
  if (activeRollcage) baseRollcageColor = activeRollcage->material().color;
}

void RollcageHandler::SetRollcagePhysics(bool on) {
  if (rollcageMeshCollider) rollcageMeshCollider->SetEnabled(on);
  if (detector) detector->gameObject().SetActive(on);
}

platform::Routine RollcageHandler::Blink() {
  for (int i = 0; i < blinkingInOutNumber; ++i) {
    if (vehicle) vehicle->material().color = kDamageColour;
    if (activeRollcage) activeRollcage->material().color = kDamageColour;
    co_await platform::WaitForSeconds{tuning_.blinkHalfSeconds};
    if (vehicle) vehicle->material().color = baseVehicleColor;
    if (activeRollcage) activeRollcage->material().color = baseRollcageColor;
    co_await platform::WaitForSeconds{tuning_.blinkHalfSeconds};
  }
}
