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

void RollcageHandler::Start() {
  rollcageHealth = kFullHealth;
  maxRollcageBlinkTime = kBlinkShareOfInvincibility * maxRollcageInvincibilityTime;
  blinkingInOutNumber = static_cast<int>(maxRollcageBlinkTime / (2 * kBlinkHalfSeconds));
  ShowRollcageForHealth();
  SetRollcagePhysics(true);
  if (vehicle) baseVehicleColor = vehicle->material().color;
}

void RollcageHandler::Update() {
  if (!isRollcageInvincible) return;
  rollcageInvincibilityTimer += platform::Time::deltaTime();
  Debug::Log("Rollcage is invincible! Timer: " + std::to_string(rollcageInvincibilityTimer));
  if (rollcageInvincibilityTimer < maxRollcageInvincibilityTime) return;
  isRollcageInvincible = false;
  rollcageInvincibilityTimer = 0;
  SetRollcagePhysics(rollcageHealth > 0);
  Debug::Log("Rollcage is no longer invincible.");
}

void RollcageHandler::ActivateRollcageInvincible(bool active) {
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
  ShowRollcageForHealth();
  ActivateRollcageInvincible(true);
  StartBlinking();
  GameManager* race = GameManager::Exists() ? GameManager::instance() : nullptr;
  if (race && race->life) race->life->Decrement();
}

// Health 2 shows the intact cage, 1 the damaged one, 0 none.
void RollcageHandler::ShowRollcageForHealth() {
  const auto show = [this](std::size_t part, bool active) {
    if (rollcageParts[part]) rollcageParts[part]->gameObject().SetActive(active);
  };
  show(0, rollcageHealth == kFullHealth);
  show(1, rollcageHealth == kFullHealth - 1);
  activeRollcage = nullptr;
  if (rollcageHealth > 0) activeRollcage = rollcageParts[static_cast<std::size_t>(kFullHealth - rollcageHealth)];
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
    co_await platform::WaitForSeconds{kBlinkHalfSeconds};
    if (vehicle) vehicle->material().color = baseVehicleColor;
    if (activeRollcage) activeRollcage->material().color = baseRollcageColor;
    co_await platform::WaitForSeconds{kBlinkHalfSeconds};
  }
}
