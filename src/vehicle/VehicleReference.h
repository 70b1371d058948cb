// The vehicle registry: every vehicle slot's player template, its opponent template and
// its specification, in garage order. The index into these lists is the vehicle's
// carIdx everywhere (settings keys, progress arrays, ghost files).
//
// One per process: the first registry keeps its object across scene loads and a later
// one destroys itself at creation. The scene builder fills the three lists (one entry
// per slot, from the same content) before the registry is created.
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/singleton.h"
#include "vehicle/VehicleSpecs.h"

class VehicleReference
    : public platform::SceneSingleton<VehicleReference, platform::SingletonCopies::DestroyLater> {
 public:
  std::vector<platform::TemplateRef> vehicles;       // player templates; the index is carIdx
  std::vector<platform::TemplateRef> enemyVehicles;  // the opponent copy of each, same order
  std::vector<VehicleSpecs> vehicleSpecs;            // the specs of each, same order

  static VehicleReference* Instance() { return instance(); }

  // The first slot whose vehicleName is `name`; -1 when none is.
  int GetIndexOf(std::string_view name) const;
  // Logs each slot it looks at; null when no slot has the name.
  const VehicleSpecs* GetSpecsOf(std::string_view name) const;

 protected:
  void Awake() override;
};
