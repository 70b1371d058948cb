/*
 * Holds the spelling of each enumeration value in fixed tables and returns them through one
 * NamesOf overload per enumeration. The unnamed argument picks the overload by its type alone; its
 * value is ignored.
 */
#include "vehicle/VehicleSpecs.h"

#include <array>

namespace {

// The size is written out, so a new value needs a new row and a higher count. A count above the
// number of rows would compile and leave an entry with value 0 and an empty name.
constexpr std::array<EnumName<VehicleFormFactor>, 3> kFormFactorNames{{
    {VehicleFormFactor::Car, "Car"},
    {VehicleFormFactor::Motorcycle, "Motorcycle"},
    {VehicleFormFactor::Hovercraft, "Hovercraft"},
}};

constexpr std::array<EnumName<DriverAnimationType>, 2> kDriverAnimationNames{{
    {DriverAnimationType::Car, "Car"},
    {DriverAnimationType::Motorcycle, "Motorcycle"},
}};

constexpr std::array<EnumName<PriceType>, 4> kPriceTypeNames{{
    {PriceType::Coins, "Coins"},
    {PriceType::Diamond, "Diamond"},
    {PriceType::Premium, "Premium"},
    {PriceType::Free, "Free"},
}};

constexpr std::array<EnumName<StatLevel>, 3> kStatLevelNames{{
    {StatLevel::Low, "Low"},
    {StatLevel::Medium, "Medium"},
    {StatLevel::High, "High"},
}};

}  // namespace

// The table has static storage, so a caller may keep the span for the whole run.
std::span<const EnumName<VehicleFormFactor>> NamesOf(VehicleFormFactor) { return kFormFactorNames; }
std::span<const EnumName<DriverAnimationType>> NamesOf(DriverAnimationType) { return kDriverAnimationNames; }
std::span<const EnumName<PriceType>> NamesOf(PriceType) { return kPriceTypeNames; }
std::span<const EnumName<StatLevel>> NamesOf(StatLevel) { return kStatLevelNames; }
