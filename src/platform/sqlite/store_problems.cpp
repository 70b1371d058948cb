/*
 * Turns SQLite result codes into short texts for the player. Failures to open the store pass disk
 * errors on to the write-failure text, so the same cause reads the same in both cases.
 */
#include "platform/sqlite/store_problems.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

namespace platform::sqlite_store {

namespace {

// The low byte is the primary code, so extended codes match too: SQLITE_IOERR_WRITE is 778, and
// 778 & 0xff is 10, SQLITE_IOERR.
bool IsWriteFailure(int code) { return (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_FULL; }

}  // namespace

std::string ReadOnlyText(const std::string& path, int writeFailure) {
  if (IsWriteFailure(writeFailure)) return WriteProblemText(writeFailure);
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  // The folder is tested before the file because SQLite creates its journal beside the database,
  // so a writable file alone is not enough.
  if (::access(folder.c_str(), W_OK) != 0) return "the data folder is read-only";
  if (::access(path.c_str(), W_OK) != 0) return "the settings file is read-only";
  // Reached by elimination; the file's format is not examined here.
  return "the settings file is from a newer version";
}

std::string UnusableText(int code) {
  return IsWriteFailure(code) ? WriteProblemText(code) : "the data folder cannot be used";
}

std::string WriteProblemText(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using the settings file";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the settings file can only be read";
    default: break;
  }
  // SQLite does not keep the system's reason for a failed write; a process with a
  // file-size limit (`ulimit -f`) has most likely run into it.
  rlimit limit{};
  // The soft limit is the one the system enforces, so rlim_max is not consulted.
  if ((code & 0xff) == SQLITE_IOERR && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    return "the file size limit is reached";
  }
  return "the disk refused the write";
}

}  // namespace platform::sqlite_store
