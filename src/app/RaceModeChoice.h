// The race mode chosen before a race, by the command line or a script, in place of the
// garage: the names, and the shared game state the garage leaves for a race of a mode.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 4> kRaceModeNames = {"single", "ghost", "battle", "multiplayer"};

inline bool IsRaceModeName(std::string_view name) {
  return std::find(kRaceModeNames.begin(), kRaceModeNames.end(), name) != kRaceModeNames.end();
}

// Sets the shared state for the mode `name`, one of kRaceModeNames.
void ChooseRaceMode(std::string_view name);
