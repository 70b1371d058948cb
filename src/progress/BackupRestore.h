// Making a restored backup record and the ghost runs it carries one step as seen after
// a crash. The store's part of a restore is one settings batch; the ghost files cannot
// join that transaction, so the record's runs are first written beside them
// ("ghost<k>.txt.incoming"), the batch then names the levels it staged, and only after
// the batch is in the store are the staged runs moved over the ghost files. When the
// game next loads its progress, a named level still staged is moved over (the batch
// was kept) and a staged run the store does not name is dropped (the batch was not).
// Main thread only.
#pragma once

#include <string>

#include "progress/PlayerData.h"

namespace backup_restore {

// The settings key naming the staged levels, one digit each; absent when none wait.
inline constexpr const char* kStagedLevelsKey = "RestoreStagedGhosts";

// Writes the run of every level whose ghost vehicle the record sets beside its ghost
// file. False (with the reason) when one cannot be written; nothing is left staged.
bool StageGhosts(const PlayerData::AndroidData& record, std::string* error);
// Names the staged levels in the store; inside the batch that applies the record.
void MarkStaged(const PlayerData::AndroidData& record);
// Moves the named staged runs over their ghost files, drops any other staged run and
// clears the mark: after a restore, and on loading the progress (a restore cut short).
void Finish();

}  // namespace backup_restore
