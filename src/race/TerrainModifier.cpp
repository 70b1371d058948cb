/*
 * Lowers wheel friction and applies a tilting torque to the vehicle that ParameterCheck has
 * claimed. The claim is the vehicle's inStopper flag together with this zone's vehicle pointer;
 * the other public methods do nothing without that pointer, and NormalizeAttribute gives up both.
 */
#include "race/TerrainModifier.h"

#include <algorithm>

#include "platform/log.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

namespace {

// Changes only the first wheel in the list; further wheels keep their friction.
void SetFirstWheelFriction(const std::vector<Motorcycle_Controller::ObjectRef>& wheels, float friction) {
  if (wheels.empty() || !wheels.front()) return;
  if (auto* collider = wheels.front()->GetComponent<Collider>()) collider->material().staticFriction = friction;
}

}  // namespace

void TerrainModifier::ParameterCheck() {
  // A zone entered while the vehicle is still in another one leaves it alone: only the
  // zone that took the vehicle changes or restores its grip.
  GameManager* gm = GameManager::instance();
  if (!gm || !gm->mc || gm->mc->inStopper) return;
  vehicle = gm->mc;
  Motorcycle_Controller& v = *vehicle;
  v.inStopper = true;
  const auto& names = preferredVehicles;
  if (!names.empty() && std::find(names.begin(), names.end(), v.vehicleSpecs.vehicleName) != names.end()) {
    tractionAffected = false;
    leanAffected = false;
  }
  if (!v.tractionAffected && tractionAffected) {
    defaultTractionRear = v.defaultRearFriction;
    defaultTractionFront = v.defaultFrontFriction;
  }
  if (!leanAffected || v.leanAffected) return;
  cf = v.body ? v.body->gameObject().AddComponent<ConstantForce>() : nullptr;
  if (!cf) {
    Debug::Log("CF Null");
    return;
  }
  // The minus sign turns the nose up about x. The force starts disabled and waits for
  // ReduceAttribute.
  cf->torque = {-forcedTiltPower, 0, 0};
  cf->SetEnabled(false);
}

void TerrainModifier::ReduceAttribute() {
  if (!vehicle) return;
  if (tractionAffected && !vehicle->tractionAffected) {
    // Scaled from the remembered grip, not the current one, so calls on every step do not
    // compound: 1.2 at a factor of 0.5 stays at 0.6.
    SetWheelFriction(tractionReduceFactor * defaultTractionRear, tractionReduceFactor * defaultTractionFront);
  }
  if (leanAffected && cf && !vehicle->leanAffected) cf->SetEnabled(true);
}

void TerrainModifier::PauseReduceAttribute() {
  if (!vehicle) return;
  if (tractionAffected) SetWheelFriction(vehicle->defaultRearFriction, vehicle->defaultFrontFriction);
  if (leanAffected && cf) cf->SetEnabled(false);
}

void TerrainModifier::NormalizeAttribute() {
  if (!vehicle) return;
  SetWheelFriction(vehicle->defaultRearFriction, vehicle->defaultFrontFriction);
  vehicle->tractionAffected = false;
  if (leanAffected && cf) {
    // ParameterCheck adds a new force component on entry, so this one is removed rather than just
    // disabled.
    Destroy(cf.get());
    cf = nullptr;
    vehicle->leanAffected = false;
  }
  vehicle->inStopper = false;
  // Cleared last, since the lines above still need it; a second call then returns at once.
  vehicle = nullptr;
}

void TerrainModifier::SetWheelFriction(float rear, float front) {
  SetFirstWheelFriction(vehicle->rearWheels, rear);
  SetFirstWheelFriction(vehicle->frontWheels, front);
}
