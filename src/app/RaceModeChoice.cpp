#include "app/RaceModeChoice.h"

#include "race/Database.h"

void ChooseRaceMode(std::string_view name) {
  using RaceMode = GarageManager::RaceMode;
  const auto index = std::find(kRaceModeNames.begin(), kRaceModeNames.end(), name) - kRaceModeNames.begin();
  // The names are in the order of the modes' values.
  const auto mode = static_cast<RaceMode>(index == static_cast<long>(kRaceModeNames.size()) ? 0 : index);
  Database::SetRaceMode(mode);
}
