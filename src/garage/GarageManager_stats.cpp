// The stats screen: the player's progress in one line and its total asset value, the
// figure the garage also sends to the "Assets" leaderboard at every start.
//
// This total weighs levels, vehicles and upgrades its own way (levels at their unlock
// price, diamond vehicles at 10 coins a diamond, premium ones at 1000 a unit, no
// diamond balance); it is not the progress store's CalculateAsset, which decides cloud
// merges, and the two are never compared.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <numeric>
#include <string>

#include "garage/GarageManager.h"
#include "garage/GarageObjects.h"
#include "platform/services.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "services/UniversalGameServicesManager.h"
#include "vehicle/VehicleReference.h"

using namespace platform;
using garage::SetActive;

namespace {

constexpr std::int64_t kDiamondVehicleWeight = 10;    // coins per diamond of a vehicle's price
constexpr std::int64_t kPremiumVehicleWeight = 1000;  // coins per unit of a premium vehicle's price

// Who the line is about, as the game services know the player.
std::string PlayerPrefix() {
  ServicesKit& kit = Services::Current();
  if (!kit.Available() || !kit.Authenticated()) return "Unauthenticated_User";
  const LocalPlayer player = kit.Player();
  return player.id + " | " + player.displayName + " | ";
}

std::string LocalDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : "";
}

// Truncated toward zero; an amount no price could have counts as nothing.
std::int64_t WholePrice(float amount) {
  constexpr float kLimit = 1e12f;
  return std::abs(amount) < kLimit ? static_cast<std::int64_t>(amount) : 0;
}

std::int64_t VehiclePrice(const VehicleSpecs& specs) {
  const std::int64_t amount = WholePrice(specs.price.amount);
  switch (specs.price.priceType) {
    case PriceType::Coins: return amount;
    case PriceType::Diamond: return amount * kDiamondVehicleWeight;
    case PriceType::Premium: return amount * kPremiumVehicleWeight;
    case PriceType::Free: return 0;
  }
  return 0;
}

// What the bought steps cost, at the upgrade shop's prices.
std::string LevelsText(const PlayerData::UpgradeLevels& levels) {
  std::string text;
  for (const int level : levels) text += (text.empty() ? "" : ".") + std::to_string(level);
  return text;
}

// The unlocked levels: their best distances in the line, their unlock prices in the total.
std::string LevelPart(std::int64_t& total) {
  std::string text;
  for (int i = 0; i < PlayerData::LEVELS; ++i) {
    if (!PlayerData::unlockedLevel[static_cast<std::size_t>(i)]) continue;
    text += "[" + std::to_string(i) + "]" + std::to_string(PlayerData::highscoreLevel[static_cast<std::size_t>(i)]) + " ";
    total += Database::price_world[static_cast<std::size_t>(i)];
  }
  return text;
}

// Owned vehicles, and locked ones that carry upgrades: their levels in the line, their
// price and the price of their upgrades in the total.
std::string VehiclePart(std::int64_t& total) {
  const VehicleReference* registry = VehicleReference::Instance();
  if (!registry) return {};
  std::string text;
  const std::size_t count = std::min<std::size_t>(registry->vehicleSpecs.size(), PlayerData::VEHICLES);
  for (std::size_t v = 0; v < count; ++v) {
    const auto& levels = PlayerData::upgradeLevel[v];
    if (!levels) continue;
    const bool upgraded = std::accumulate(levels->begin(), levels->end(), 0) > 0;
    if (!upgraded && !PlayerData::unlockedVehicle[v]) continue;
    const VehicleSpecs& specs = registry->vehicleSpecs[v];
    text += " [" + std::to_string(v) + "] " + LevelsText(*levels);
    total += VehiclePrice(specs) + PlayerData::UpgradeValue(*levels, specs.baseUpgradePrice);
  }
  return text;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void GarageManager::ShowStats() {
  SetActive(statsScreen, true);
  const std::string text = CalculateData();
  if (statsText) statsText->text = text;
}

std::string GarageManager::CalculateData() {
  std::int64_t total = PlayerData::coins;
  std::string text = PlayerPrefix() + LocalDateTimeText() + " | ";
  text += "C : " + std::to_string(PlayerData::coins) + " | T : ";
  text += LevelPart(total);
  text += "| V :";
  text += VehiclePart(total);
  totalAsset = ClampToInt(total);
  return text + " | S : " + std::to_string(totalAsset);
}

void GarageManager::SubmitAssets() {
  CalculateData();
  if (auto* services = UniversalGameServicesManager::Instance()) services->SubmitScore(LeaderboardType::Assets, totalAsset);
}
