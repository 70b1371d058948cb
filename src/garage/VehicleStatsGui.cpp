/*
 * Hands a vehicle's type name and its four stat levels to the text and rows that show them; an
 * unset row does not stop the others.
 */
#include "garage/VehicleStatsGui.h"

namespace {

void SetRow(const platform::Ref<VehicleStatItemGui>& row, StatLevel level) {
  if (row) row->Set(level);
}

}  // namespace

void VehicleStatsGui::Set(const VehicleSpecs& specs) {
  if (vehicleType) vehicleType->text = "Type: " + specs.vehicleTypeName;
  SetRow(maxSpeedStat, specs.maxSpeedStatLevel);
  SetRow(accelerationStat, specs.accelerationStatLevel);
  SetRow(stabilityStat, specs.stabilityStatLevel);
  SetRow(tiltSpeedStat, specs.tiltSpeedStatLevel);
}
