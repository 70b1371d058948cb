// Whether the guided first race still lies ahead of the player. One settings key,
// "TutorialDone" (1 once the tutorial was finished or left on purpose), is the whole
// record; the garage reads it to send the first race to the tutorial.
//
// The key is part of every installed game's saved data: never rename it.
#pragma once

#include <string_view>

namespace tutorial_progress {

inline constexpr std::string_view kDoneKey = "TutorialDone";

bool IsDone();
void MarkDone();
// The player has never been through the tutorial and has no progress of their own yet
// (no level has a distance record), so the next race should teach the controls; a
// player who raced before the tutorial existed is not sent to it.
bool IsFirstRace();

}  // namespace tutorial_progress
