// The garage's statistics view of the shown vehicle: its type and four rated rows
// (top speed, acceleration, stability, tilt speed).
#pragma once

#include "garage/VehicleStatItemGui.h"
#include "platform/component.h"
#include "platform/gui_text.h"
#include "platform/handle.h"
#include "vehicle/VehicleSpecs.h"

class VehicleStatsGui : public platform::Behaviour {
 public:
  platform::Ref<platform::SpriteText> vehicleType;
  platform::Ref<VehicleStatItemGui> maxSpeedStat, accelerationStat, stabilityStat, tiltSpeedStat;

  void Set(const VehicleSpecs& specs);
};
