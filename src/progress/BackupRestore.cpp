/*
 * Puts the ghost runs of a restored record on disk in three steps that must run in order:
 * StageGhosts writes each run to its staged path, MarkStaged stores the digits of those levels,
 * and Finish renames the marked files into place. The first two pick levels through the same
 * Restores test, so the mark names the runs that were written. Finish works from the mark and the
 * files on disk alone, so it can run in a later process that no longer has the record.
 */
#include "progress/BackupRestore.h"

#include <filesystem>
#include <system_error>

#include "ghost/GhostFile.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/storage.h"

using platform::Debug;
using platform::PlayerPrefs;

namespace backup_restore {
namespace {

std::string StagedPath(int level) { return ghost_file::PlayerPath(level) + ".incoming"; }

// Only the length of currentGhost is tested, so the record's ghostData must be at least as long.
bool Restores(const PlayerData::AndroidData& record, int level) {
  return static_cast<std::size_t>(level) < record.currentGhost.size() && record.currentGhost[level] >= 0 &&
         record.ghostData[level].has_value();
}

// The stream of one run as the ghost files hold it.
bool Stage(const GhostingData& run, int level, std::string* error) {
  const std::vector<std::uint8_t> bytes = ghost_file::Serialize(run);
  if (bytes.empty()) {
    *error = "the run of level " + std::to_string(level) + " could not be written as a stream";
    return false;
  }
  return platform::ReplaceFileAtomically(StagedPath(level), bytes, error);
}

// One character stands for one level, which holds for levels 0 to 9: the mark "03" names levels 0
// and 3.
bool Named(const std::string& mark, int level) { return mark.find(static_cast<char>('0' + level)) != std::string::npos; }

// Every staged run but those of the levels in `kept`.
void DropStaged(const std::string& kept = {}) {
  std::error_code ignored;
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    if (!Named(kept, level)) std::filesystem::remove(StagedPath(level), ignored);
  }
}

// Moves the level's staged run over its ghost file; false (logged) when it cannot.
bool MoveIn(int level) {
  std::error_code failed;
  std::filesystem::rename(StagedPath(level), ghost_file::PlayerPath(level), failed);
  if (!failed) {
    Debug::Log("Saving Ghostdata : " + std::to_string(level));
    return true;
  }
  Debug::LogError("PlayerData: the restored run of level " + std::to_string(level) +
                  " stays staged until the next start: " + failed.message());
  return false;
}

}  // namespace

bool StageGhosts(const PlayerData::AndroidData& record, std::string* error) {
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    if (Restores(record, level) && !Stage(*record.ghostData[level], level, error)) {
      // Lower levels of the same record may already be staged when this one fails.
      DropStaged();
      return false;
    }
  }
  return true;
}

void MarkStaged(const PlayerData::AndroidData& record) {
  std::string mark;
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    if (Restores(record, level)) mark += static_cast<char>('0' + level);
  }
  if (!mark.empty()) PlayerPrefs::SetString(kStagedLevelsKey, mark);
}

void Finish() {
  const std::string mark = PlayerPrefs::GetString(kStagedLevelsKey);
  std::string waiting;  // named levels whose run could not be moved in yet
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    // A named level without a staged file may have been moved in by a call that ended before the
    // mark was updated; skipping it lets Finish be repeated.
    if (!Named(mark, level) || !platform::FileExists(StagedPath(level))) continue;
    if (!MoveIn(level)) waiting += static_cast<char>('0' + level);
  }
  DropStaged(waiting);
  if (!waiting.empty()) PlayerPrefs::SetString(kStagedLevelsKey, waiting);
  else if (PlayerPrefs::HasKey(kStagedLevelsKey)) PlayerPrefs::DeleteKey(kStagedLevelsKey);
}

}  // namespace backup_restore
