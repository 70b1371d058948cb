// Turns a vehicle's five upgrade levels (0..15 each) into physics values on its
// controller: engine torque and wheel spin limit, suspension travel, rear wheel grip,
// front wheel grip and weight, fuel tank size. One sits on the race controller's object
// (applied once, right after the player's vehicle is created) and one on the garage
// controller's object (applied whenever a vehicle is shown or upgraded).
//
// Slot i of the five is also the prefix of its settings key ("Engine" + carIdx ...). A
// stored -1 marks a slot the vehicle's form factor does not have.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/component.h"
#include "platform/physics_types.h"
#include "progress/PlayerData.h"
#include "vehicle/VehicleSpecs.h"

class Motorcycle_Controller;

class UpgradeManager : public platform::Behaviour {
 public:
  static constexpr int kMaxLevel = PlayerData::MAX_UPGRADE_LEVEL;
  static constexpr int kFrontWheelMaterial = kMaxLevel + 1;  // entry used by the wheel-drive slot
  static constexpr std::array<std::string_view, PlayerData::UPGRADE_STATS> kSlotKeys = {
      "Engine", "Suspension", "Wheel", "WheelDrive", "Gas"};
  // Wheel-drive slot: front wheel grip and mass from level 0 to level 15.
  static constexpr float kFrontGripPerLevelFraction = 8;
  static constexpr float kFrontWheelBaseMass = 5, kFrontWheelMassPerLevelFraction = 7;  // kg
  // Gas slot: tank units from level 0 to level 15, before the vehicle's multiplier.
  static constexpr float kBaseFuelTank = 120, kFuelTankPerLevelFraction = 180;

  platform::Ref<Motorcycle_Controller> car;
  int carIdx = 0;
  VehicleSpecs vehicleSpecs;
  // Content: 0..15 the rear wheel materials of wheel levels 0..15; 16 the front wheel material.
  std::array<std::shared_ptr<platform::PhysicMaterial>, kMaxLevel + 2> physicMaterials;
  // The specification ranges last applied.
  float minTorque = 0, maxTorque = 0, minVelocity = 0, maxVelocity = 0, minLimit = 0, maxLimit = 0;

  // Race set-up: the stored levels of the vehicle, then the availability markers.
  void autoLoadUpgrade(Motorcycle_Controller& controller);
  // Garage: the given levels; the controller's upgradesLevel is left alone.
  void LoadUpgrades(Motorcycle_Controller& controller, int engine, int suspension, int wheel, int wheelDrive, int gas);
  void AvailabilityCheck(VehicleFormFactor formFactor);

  void ParseEngine(int level);
  void ParseSuspension(int level);
  void ParseWheel(int level);
  void ParseWheelDrive(int level);
  void ParseGas(int level);

 private:
  void TakeVehicle(Motorcycle_Controller& controller);
  void ApplyAll(const PlayerData::UpgradeLevels& levels);
  void MarkUnavailable(int slot);
};
