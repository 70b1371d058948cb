// The rival ladders as a table for the release notes (--rival-table): for each world
// and tier, the vehicle its recording names, how far it got and how long it drove, read
// through the game's own ghost file reader. A tier whose distance lies within 2 % of the
// tier below it is marked: the two race nearly alike.
#pragma once

#include <string>

// A markdown table of the shipped ladders (EnemyManager::rivalsFolder); a recording
// that cannot be read is a row that says why.
std::string RivalTableText();
