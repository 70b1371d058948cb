/*
 * Numbers the vehicle slots and looks them up by name. Awake hooks each player template so that a
 * vehicle built from it receives its list index as carIdx; the two lookups scan vehicleSpecs in
 * order and stop at the first match.
 */
#include "vehicle/VehicleReference.h"

#include <string>

#include "platform/log.h"
#include "vehicle/Motorcycle_Controller.h"

// Every vehicle built from a template from now on knows its slot.
void VehicleReference::Awake() {
  platform::DontDestroyOnLoad(&gameObject());
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    if (!vehicles[i]) continue;
    // The callback runs after this loop has moved on, so it captures its own copy of the index; a
    // reference to i would dangle.
    vehicles[i]->AfterBuild([index = static_cast<int>(i)](platform::GameObject& root) {
      if (auto* controller = root.GetComponent<Motorcycle_Controller>()) controller->carIdx = index;
    });
  }
}

int VehicleReference::GetIndexOf(std::string_view name) const {
  // Stopping at the shorter list makes a returned index valid in both.
  for (std::size_t i = 0; i < vehicles.size() && i < vehicleSpecs.size(); ++i) {
    if (vehicleSpecs[i].vehicleName == name) return static_cast<int>(i);
  }
  return -1;
}

const VehicleSpecs* VehicleReference::GetSpecsOf(std::string_view name) const {
  for (std::size_t i = 0; i < vehicleSpecs.size(); ++i) {
    platform::Debug::Log("Vehicle Idx = " + std::to_string(i) + ". Vehicle Name = " + vehicleSpecs[i].vehicleName);
    // The pointer leads into the vector and goes stale if vehicleSpecs is ever reallocated.
    if (vehicleSpecs[i].vehicleName == name) return &vehicleSpecs[i];
  }
  return nullptr;
}
