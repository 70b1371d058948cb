// A stopper zone: ground where accelerating costs grip and tips the vehicle backwards.
// The player's item trigger calls it: ParameterCheck on entry, ReduceAttribute or
// PauseReduceAttribute every physics step inside (throttle held or not), and
// NormalizeAttribute on exit, which restores everything.
#pragma once

#include <string>
#include <vector>

#include "platform/physics.h"

class Motorcycle_Controller;

class TerrainModifier : public platform::Behaviour {
 public:
  // --- scene configuration ---
  std::vector<std::string> preferredVehicles;  // vehicleName of vehicles the zone leaves alone
  float tractionReduceFactor = 0.5f;  // share of the wheels' static friction kept while accelerating
  bool tractionAffected = true;
  float forcedTiltPower = 100;        // N m about x, tipping backwards while accelerating
  bool leanAffected = true;

  float defaultTractionRear = 0;      // the vehicle's grip, remembered on entry
  float defaultTractionFront = 0;
  platform::Ref<Motorcycle_Controller> vehicle;
  platform::Ref<platform::ConstantForce> cf;

  void ParameterCheck();
  void ReduceAttribute();
  void PauseReduceAttribute();
  void NormalizeAttribute();

 private:
  void SetWheelFriction(float rear, float front);
};
