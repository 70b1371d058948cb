// The stats screen: the player's progress in one line and its total asset value.
#include <optional>
#include <string>
#include <vector>

#include "garage/GarageManager.h"
#include "garage/GarageObjects.h"
#include "progress/PlayerData.h"

using namespace platform;
using garage::SetActive;

void GarageManager::ShowStats() { SetActive(statsScreen, true); }

std::string GarageManager::CalculateData() {
  PlayerData::AndroidData snapshot;
  snapshot.highscoreLevel.assign(PlayerData::highscoreLevel.begin(), PlayerData::highscoreLevel.end());
  snapshot.unlockedVehicle.assign(PlayerData::unlockedVehicle.begin(), PlayerData::unlockedVehicle.end());
  snapshot.unlockedLevel.assign(PlayerData::unlockedLevel.begin(), PlayerData::unlockedLevel.end());
  snapshot.coins = PlayerData::coins;
  snapshot.diamonds = PlayerData::diamonds;
  for (const auto& levels : PlayerData::upgradeLevel) {
    snapshot.upgradeLevel.push_back(levels ? std::optional<std::vector<int>>(std::vector<int>(levels->begin(), levels->end()))
                                           : std::nullopt);
  }
  totalAsset = PlayerData::CalculateAsset(snapshot);
  return "S : " + std::to_string(totalAsset);
}
