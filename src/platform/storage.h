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

// Creates `path` and its parents when missing. False (with the reason) when it cannot.
bool CreateFolder(const std::string& path, std::string* error = nullptr);

// True when `path` names an existing regular file.
bool FileExists(const std::string& path);

// Replaces (or creates) the file at `path` with exactly `bytes`. False when any step
// fails; the old file is then untouched.
bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* error = nullptr);

// The whole content of the regular file at `path`, or nothing when it is missing,
// unreadable or larger than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string* error = nullptr);

}  // namespace platform
