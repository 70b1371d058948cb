/*
 * Renames a database and its journal files as a set under one free number, then logs the outcome.
 * The main file goes first, and the first error ends the work with false, leaving files already
 * renamed under their new names.
 */
#include "platform/sqlite/damaged_file.h"

#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace platform::sqlite_store {

namespace {

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

bool MoveDamagedAside(const std::string& path, std::string_view store, const std::string& reason,
                      std::string_view afterwards) {
  const auto name = [&path](int number) { return path + ".damaged-" + std::to_string(number); };
  const std::string damaged = std::string(store) + " " + FileName(path) + " is damaged (" + reason + ")";
  std::error_code failure;
  int number = 1;
  while (fs::exists(name(number), failure) || fs::exists(name(number) + "-wal", failure)) ++number;
  const std::string target = name(number);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    // A journal file that does not exist is skipped. The suffix follows the number, as in
    // "x.damaged-1-wal", so SQLite still finds the journal of the moved file.
    if (fs::exists(from, failure)) fs::rename(from, target + suffix, failure);
    if (failure) {
      Debug::LogWarning(damaged + " and could not be moved aside: " + failure.message());
      return false;
    }
  }
  Debug::LogWarning(damaged + "; moved aside as " + FileName(target) + ", " + std::string(afterwards));
  return true;
}

}  // namespace platform::sqlite_store
