/*
 * Collects prices and rewards from the game's own constants and vehicle specs and returns them as
 * JSON text. PriceTableJson loads the specs first and gives up if that fails; otherwise Vehicle
 * builds one object per slot, with UpgradeSteps pricing every kind and level from that vehicle's
 * base price. The remaining values are copied from the classes that define them, so a change there
 * reaches the table without an edit here.
 */
#include "app/PriceTable.h"

#include <nlohmann/json.hpp>

#include "garage/GarageManager.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/LevelCompleteView.h"
#include "scenes/VehicleContent.h"
#include "vehicle/UpgradeManager.h"

namespace {

// The switch has no default, so a value outside the four cases falls through to "?".
const char* PriceTypeName(PriceType type) {
  switch (type) {
    case PriceType::Coins: return "Coins";
    case PriceType::Diamond: return "Diamond";
    case PriceType::Premium: return "Premium";
    case PriceType::Free: return "Free";
  }
  return "?";
}

// steps[kind][level]: the coins that take kind `kind` from `level` to `level + 1`.
nlohmann::json UpgradeSteps(int basePrice) {
  nlohmann::json steps = nlohmann::json::array();
  for (int kind = 0; kind < PlayerData::UPGRADE_STATS; ++kind) {
    nlohmann::json row = nlohmann::json::array();
    // Stops below MAX_UPGRADE_LEVEL because the last level has no step above it: a maximum of 3
    // would give prices for levels 0, 1 and 2.
    for (int level = 0; level < PlayerData::MAX_UPGRADE_LEVEL; ++level) {
      row.push_back(Database::GetPriceFromBase(kind, level, basePrice));
    }
    steps.push_back(std::move(row));
  }
  return steps;
}

nlohmann::json Vehicle(int slot, const VehicleSpecs& specs) {
  // nlohmann reads a braced list as an object only when every element is a pair that starts with a
  // string; one entry of another shape would turn the whole result into an array.
  return {{"slot", slot},
          {"name", specs.vehicleName},
          {"priceType", PriceTypeName(specs.price.priceType)},
          {"price", static_cast<int>(specs.price.amount)},
          {"baseUpgradePrice", specs.baseUpgradePrice},
          {"upgradeSteps", UpgradeSteps(specs.baseUpgradePrice)}};
}

nlohmann::json LevelPrices() {
  nlohmann::json prices = nlohmann::json::array();
  // The array index is the zero-based level.
  for (int level = 0; level < Database::LEVEL_COUNT; ++level) prices.push_back(Database::price_world[level]);
  return prices;
}

}  // namespace

std::optional<std::string> PriceTableJson(std::string& error) {
  const ContentLoad<std::vector<VehicleSpecs>> specs = VehicleContent::LoadAllSpecs();
  if (!specs.ok()) {
    error = specs.error;
    return std::nullopt;
  }
  nlohmann::json vehicles = nlohmann::json::array();
  for (std::size_t slot = 0; slot < specs.value.size(); ++slot) {
    // The slot is the vehicle's position in the loaded list, so reordering that list renumbers the
    // slots.
    vehicles.push_back(Vehicle(static_cast<int>(slot), specs.value[slot]));
  }
  nlohmann::json kinds = nlohmann::json::array();
  for (std::string_view key : UpgradeManager::kSlotKeys) kinds.push_back(key);
  const nlohmann::json table = {
      {"upgradeKinds", kinds},
      {"maxUpgradeLevel", PlayerData::MAX_UPGRADE_LEVEL},
      {"vehicles", vehicles},
      {"levelPrices", LevelPrices()},
      {"dailyBonus", GarageManager::kDailyBonusCoins},
      {"adReward", Database::adsReward},
      {"coinMultiplierRaces", Database::MAX_COINMULTIPLIER},
      {"stageBonusAhead", LevelCompleteView::kWonBonus},
      {"stageBonusBehind", LevelCompleteView::kLostBonus},
      {"liveRaceRewardPerStage", Database::winReward},
  };
  // Without an indent argument dump() writes a single line, with keys in alphabetical order rather
  // than the order above.
  return table.dump() + "\n";
}
