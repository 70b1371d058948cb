// File storage: the app's persistent data folder and whole-file reads and writes.
//
// The data folder is resolved once, at engine start-up, from the launcher's
// `--data-dir` (else the XDG data folder) and created if missing; every file the game
// keeps (the settings store, the ghost files) lives in it. Files are replaced
// atomically: the new content goes to a temporary file in the same folder, is flushed
// to the disk and renamed over the target, so a crash leaves the old file or the new
// one, never half of either. Reads are bounded: the caller names the most bytes it
// will accept, and a larger file is refused before anything is allocated.
//
// One running game owns a data folder (`DataFolderLock`), so two games never overwrite
// each other's progress. A write past the process's file-size limit fails like any
// other failed write once `KeepRunningPastFileSizeLimit` has run.
//
// Failures are returned, never thrown; each call can give the reason as a text for
// the caller's log line. Main thread only, like the rest of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The persistent data folder: `requested` when not empty, else $XDG_DATA_HOME/torvique,
// else $HOME/.local/share/torvique. Created (with its parents) when missing; a folder
// that cannot be created is logged and still returned, so later writes fail and say so.
std::string ResolveDataFolder(std::string_view requested);
// The folder of the player's desktop options (display, key bindings): the requested
// data folder when one is given, so a run on a folder of its own reads and writes
// nothing outside it; else $XDG_CONFIG_HOME/torvique, else $HOME/.config/torvique.
// Created like the data folder.
std::string ResolveOptionsFolder(std::string_view requestedDataFolder);

// Creates `path` and its parents when missing. False (with the reason) when it cannot.
bool CreateFolder(const std::string& path, std::string* error = nullptr);

// True when `path` names an existing regular file.
bool FileExists(const std::string& path);

// Replaces (or creates) the file at `path` with exactly `bytes`. False when any step
// fails; the old file is then untouched. Temporary copies of the same file that a
// killed writer left behind are removed first (one game owns its data folder, so no
// other writer can be using them).
bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* error = nullptr);

// The whole content of the regular file at `path`, or nothing when it is missing,
// unreadable or larger than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string* error = nullptr);

// The claim of one running game on its data folder: an exclusive lock on the folder's
// lock file, held until the object goes or the process ends, however it ends (the
// system drops the lock of a killed process). The file holds the owner's process id.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "torvique.lock";

  // Claims `folder`. False only when another process holds it; `holder` then says who
  // ("process 1234"). A folder where no lock file can be made or opened (a read-only
  // folder, where nothing can be overwritten anyway) is not claimed, and not refused.
  bool Claim(const std::string& folder, std::string* holder = nullptr);
  bool claimed() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes past the process's file-size limit (`ulimit -f`) fail with an error that the
// writer handles (the settings store keeps the write and tries again), instead of the
// signal that ends the process by default. Call once at start-up.
void KeepRunningPastFileSizeLimit();

}  // namespace platform
