// What a vehicle is, as the garage, the economy and the upgrade applier see it:
// identity, purchase price, the ranges its upgrades move its physics within, and
// the ratings shown in the garage. One per vehicle slot, read from the vehicle
// content files (see scenes/VehicleContent.h).
//
// The numeric values of the enumerations are stored (settings, cloud records, rival
// files); never renumber them.
#pragma once

#include <cstdint>
#include <string>
#include <span>
#include <string_view>

enum class VehicleFormFactor : std::int32_t { Car = 0, Motorcycle = 1, Hovercraft = 2 };

// Rider clip set of a rival copy: "car_idle" or "motorcycle_idle".
enum class DriverAnimationType : std::int32_t { Car = 0, Motorcycle = 1 };

// Premium vehicles belong to every player; they are never bought.
enum class PriceType : std::int32_t { Coins = 0, Diamond = 1, Premium = 2, Free = 3 };

enum class StatLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

struct Price {
  PriceType priceType = PriceType::Free;
  std::string currency;  // label of the unit: "coins", "diamonds", "USD", empty when free
  float amount = 0;      // used as a whole number, truncated toward zero
};

struct VehicleSpecs {
  std::string vehicleName;      // lookup identifier (rivals, ghosts, stopper zones)
  std::string realVehicleName;  // shown to the player
  Price price;
  std::int32_t baseUpgradePrice = 0;  // coins; base of every upgrade step price
  DriverAnimationType driverAnimation = DriverAnimationType::Car;
  VehicleFormFactor formFactor = VehicleFormFactor::Car;
  float engineMinTorque = 0, engineMaxTorque = 0;      // driveTorque at engine level 0 / 15
  float engineMinVelocity = 0, engineMaxVelocity = 0;  // wheel spin limit, rad/s, level 0 / 15
  float suspensionMinLimit = 0, suspensionMaxLimit = 0;  // fork hinge travel, degrees
  float chassisMinCogY = 0, chassisMaxCogY = 0;  // centre-of-mass height range, metres; unused
  float fuelTankMultiplier = 1;
  std::string vehicleTypeName;  // shown after "Type: "
  StatLevel accelerationStatLevel = StatLevel::Low;
  StatLevel maxSpeedStatLevel = StatLevel::Low;
  StatLevel stabilityStatLevel = StatLevel::Low;
  StatLevel tiltSpeedStatLevel = StatLevel::Low;
  StatLevel fuelEfficientyStatLevel = StatLevel::Low;  // no screen shows it

  bool IsPremium() const { return price.priceType == PriceType::Premium; }
};

// Names as content files spell them ("Motorcycle", "Diamond", "High", ...), one per value.
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};
std::span<const EnumName<VehicleFormFactor>> NamesOf(VehicleFormFactor);
std::span<const EnumName<DriverAnimationType>> NamesOf(DriverAnimationType);
std::span<const EnumName<PriceType>> NamesOf(PriceType);
std::span<const EnumName<StatLevel>> NamesOf(StatLevel);
