/*
 * Maps upgrade levels linearly onto a vehicle's controller, joints, colliders and bodies. Both
 * entry points call TakeVehicle first, which sets car, carIdx and vehicleSpecs, and then ApplyAll,
 * which hands each level to its Parse method; those methods read that shared state and do nothing
 * while car is empty. autoLoadUpgrade takes its levels through the controller and finishes by
 * marking the slots the form factor lacks, while LoadUpgrades applies the levels it is given and
 * marks nothing.
 */
#include "vehicle/UpgradeManager.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/VehicleReference.h"

using platform::GameObject;
using platform::HingeJoint;
using platform::SphereCollider;

namespace {

// These values index the level arrays and kSlotKeys alike, and LoadUpgrades lists its arguments in
// the same order, so all of them must change together.
enum Slot { kEngine = 0, kSuspension = 1, kWheel = 2, kWheelDrive = 3, kGas = 4 };

// Levels are used as stored, so -1 and levels past 15 extrapolate the ranges.
float Fraction(int level) { return static_cast<float>(level) / static_cast<float>(UpgradeManager::kMaxLevel); }

// With min 100 and max 400, level 5 gives 100 + 300 * 5 / 15 = 200, level 15 gives 400 and level
// -1 gives 80.
float Interpolate(float min, float max, int level) { return min + (max - min) * Fraction(level); }

template <class T, class Fn>
void ForEachComponent(const std::vector<platform::Ref<GameObject>>& objects, Fn&& fn) {
  // Empty references and objects without a T are skipped, so fn can rely on a live component.
  for (const auto& object : objects) {
    if (T* component = object ? object->GetComponent<T>() : nullptr) fn(*component);
  }
}

}  // namespace

void UpgradeManager::autoLoadUpgrade(Motorcycle_Controller& controller) {
  TakeVehicle(controller);
  const bool stored = carIdx >= 0 && carIdx < PlayerData::VEHICLES && PlayerData::upgradeLevel[carIdx].has_value();
  if (stored) {
    // The controller is pointed at the stored levels themselves, not at a copy, so the markers
    // written by AvailabilityCheck below show through it too. The pointer is good only while that
    // entry keeps its value.
    controller.upgradesLevel = &*PlayerData::upgradeLevel[carIdx];
  } else {
    platform::Debug::Log("UpgradeManager: vehicle " + std::to_string(carIdx) + " has no stored upgrades; using level 0");
  }
  // Without stored levels the pointer is still the one the controller came with, so it must not be
  // null by now.
  ApplyAll(*controller.upgradesLevel);
  // Marking follows applying, so the levels used above are those from before this call's markers.
  AvailabilityCheck(vehicleSpecs.formFactor);
}

void UpgradeManager::LoadUpgrades(Motorcycle_Controller& controller, int engine, int suspension, int wheel,
                                  int wheelDrive, int gas) {
  TakeVehicle(controller);
  ApplyAll({engine, suspension, wheel, wheelDrive, gas});
}

// The registry's specification of the slot; the vehicle's own copy where there is no registry.
void UpgradeManager::TakeVehicle(Motorcycle_Controller& controller) {
  car = &controller;
  carIdx = controller.carIdx;
  const VehicleReference* registry = VehicleReference::exists() ? VehicleReference::Instance() : nullptr;
  // An index outside the registry's list, -1 included, falls back to the controller's own
  // specification.
  const bool listed = registry && carIdx >= 0 && static_cast<std::size_t>(carIdx) < registry->vehicleSpecs.size();
  vehicleSpecs = listed ? registry->vehicleSpecs[static_cast<std::size_t>(carIdx)] : controller.vehicleSpecs;
}

void UpgradeManager::ApplyAll(const PlayerData::UpgradeLevels& levels) {
  ParseEngine(levels[kEngine]);
  ParseSuspension(levels[kSuspension]);
  ParseWheel(levels[kWheel]);
  ParseWheelDrive(levels[kWheelDrive]);
  ParseGas(levels[kGas]);
}

void UpgradeManager::ParseEngine(int level) {
  if (!car) return;
  minTorque = vehicleSpecs.engineMinTorque;
  maxTorque = vehicleSpecs.engineMaxTorque;
  minVelocity = vehicleSpecs.engineMinVelocity;
  maxVelocity = vehicleSpecs.engineMaxVelocity;
  // One engine level moves torque and spin limit by the same fraction, each within its own range.
  car->driveTorque = Interpolate(minTorque, maxTorque, level);
  car->maxDriveWheelVelocity = Interpolate(minVelocity, maxVelocity, level);
}

// Motorcycles keep the travel their template gives them.
void UpgradeManager::ParseSuspension(int level) {
  if (!car || vehicleSpecs.formFactor == VehicleFormFactor::Motorcycle) return;
  minLimit = vehicleSpecs.suspensionMinLimit;
  maxLimit = vehicleSpecs.suspensionMaxLimit;
  // A hovercraft reaches this line with level -1 once its slot is marked: limits of 10 and 40 then
  // give 8.
  const float travel = Interpolate(minLimit, maxLimit, level);
  ForEachComponent<HingeJoint>(car->rearForks, [&](HingeJoint& joint) { joint.limits = {travel, 0}; });
  ForEachComponent<HingeJoint>(car->frontForks, [&](HingeJoint& joint) { joint.limits = {-travel, 0}; });
}

// A hovercraft's skirt rollers keep their grip. A stored level outside 0..15 takes the
// nearest material rather than reading past the list.
void UpgradeManager::ParseWheel(int level) {
  if (!car || vehicleSpecs.formFactor == VehicleFormFactor::Hovercraft) return;
  // The clamp also keeps entry 16, the front wheel material, out of reach: level 20 takes entry 15
  // and level -1 takes entry 0.
  const auto& material = physicMaterials[static_cast<std::size_t>(std::clamp(level, 0, kMaxLevel))];
  ForEachComponent<SphereCollider>(car->rearWheels, [&](SphereCollider& wheel) { wheel.SetSharedMaterial(material); });
}

void UpgradeManager::ParseWheelDrive(int level) {
  if (!car) return;
  const float fraction = Fraction(level);
  for (const auto& wheel : car->frontWheels) {
    if (!wheel) continue;
    if (auto* collider = wheel->GetComponent<SphereCollider>()) {
      // The material is swapped before the friction is written, so the new value lands on what the
      // collider holds afterwards. Level 6 gives a friction of 8 * 0.4 = 3.2.
      collider->SetSharedMaterial(physicMaterials[kFrontWheelMaterial]);
      collider->material().staticFriction = kFrontGripPerLevelFraction * fraction;
    }
    if (auto* wheelBody = wheel->GetComponent<platform::Rigidbody>()) {
      // Level 0 gives 5 kg, level 6 gives 5 + 7 * 0.4 = 7.8 and level 15 gives 12.
      wheelBody->SetMass(kFrontWheelBaseMass + kFrontWheelMassPerLevelFraction * fraction);
    }
  }
}

void UpgradeManager::ParseGas(int level) {
  if (!car) return;
  // Level 5 gives 120 + 180 * 5 / 15 = 180 units, which a multiplier of 1.5 turns into 270.
  car->fuelTank = (kBaseFuelTank + kFuelTankPerLevelFraction * Fraction(level)) * vehicleSpecs.fuelTankMultiplier;
}

// A car matches neither branch and gets no marker.
void UpgradeManager::AvailabilityCheck(VehicleFormFactor formFactor) {
  if (formFactor == VehicleFormFactor::Hovercraft) {
    MarkUnavailable(kSuspension);
    MarkUnavailable(kWheel);
  } else if (formFactor == VehicleFormFactor::Motorcycle) {
    MarkUnavailable(kSuspension);
  }
}

// The progress store's copy of the levels follows the key, so the two never disagree.
void UpgradeManager::MarkUnavailable(int slot) {
  // For vehicle 3 the suspension marker goes under "Suspension3". The setting is written whatever
  // the index, but the copy below only when the index is in range and the vehicle has stored
  // levels.
  platform::PlayerPrefs::SetInt(std::string(kSlotKeys[static_cast<std::size_t>(slot)]) + std::to_string(carIdx), -1);
  if (carIdx >= 0 && carIdx < PlayerData::VEHICLES && PlayerData::upgradeLevel[carIdx]) {
    (*PlayerData::upgradeLevel[carIdx])[static_cast<std::size_t>(slot)] = -1;
  }
}
