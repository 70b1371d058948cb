#include "race/Database.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

constexpr int kFuelTankType = 4;
constexpr double kFuelTankBaseFactor = 0.6;  // the tank's steps cost less
constexpr float kStepGrowth = 1.4f;          // each step costs this much more than the last
constexpr int kPriceGranularity = 20;        // prices are multiples of this many coins
static_assert(std::is_same_v<decltype(std::pow(kStepGrowth, 1.0f)), float>, "the growth is single precision");

// Truncates toward zero like a plain cast, but saturates instead of overflowing for
// products beyond the int range (absurd levels or bases).
int TruncateSaturated(float value) {
  constexpr float kLimit = 2147483648.0f;  // 2^31, exact in single precision
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value < -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

// Single precision on purpose: prices must match the ones players have always seen
// (the third step of a 500 base is 960, from a product of 979.99994).
int Database::GetPriceFromBase(int type, int level, int basePrice) {
  if (type > kFuelTankType) return 0;
  const int base = type == kFuelTankType ? static_cast<int>(basePrice * kFuelTankBaseFactor) : basePrice;
  const float growth = std::pow(kStepGrowth, static_cast<float>(level));
  const float price = growth * static_cast<float>(base);
  return TruncateSaturated(price) / kPriceGranularity * kPriceGranularity;
}

void Database::SetRaceMode(GarageManager::RaceMode mode) {
  racemode = mode;
  isBattle = mode != GarageManager::RaceMode::Single;
  againstGhost = mode == GarageManager::RaceMode::Ghost;
}
