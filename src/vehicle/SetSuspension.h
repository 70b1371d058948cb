// Sets the suspension travel of one fork of a ghost or rival vehicle on its first
// frame: the full travel of the vehicle's specification for motorcycles and
// hovercraft, the template's own limits for cars. Forks ahead of the axle swing the
// other way from forks behind it, which the anchor's z tells apart.
#pragma once

#include "platform/component.h"
#include "vehicle/VehicleSpecs.h"

class SetSuspension : public platform::Behaviour {
 public:
  VehicleSpecs vehicleSpecs;  // the opponent vehicle's specification, as its ghost carries it

 protected:
  void Start() override;
};
