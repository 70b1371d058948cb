/*
 * Reads and writes the one settings flag for the guided race, and consults the distance records to
 * tell a newcomer from a player who has already raced.
 */
#include "tutorial/TutorialProgress.h"

#include <algorithm>

#include "platform/settings.h"
#include "progress/PlayerData.h"

using platform::PlayerPrefs;

namespace tutorial_progress {

bool IsDone() { return PlayerPrefs::GetInt(kDoneKey, 0) == 1; }

void MarkDone() { PlayerPrefs::SetInt(kDoneKey, 1); }

bool IsFirstRace() {
  if (IsDone()) return false;
  const auto& records = PlayerData::highscoreLevel;
  // An empty record list also counts as no progress.
  return std::none_of(records.begin(), records.end(), [](int metres) { return metres > 0; });
}

}  // namespace tutorial_progress
