// Why the settings store cannot save, in words for the player: the race shows them on
// screen, so they name the cause a player can do something about.
#pragma once

#include <string>

namespace platform::sqlite_store {

// A file that could only be opened for reading after opening it for writing failed
// with `writeFailure`: a read-only folder or file, a file of a newer format, a journal
// that cannot grow.
std::string ReadOnlyText(const std::string& path, int writeFailure);
// A store that could not be opened at all, for this reason, and lives in memory.
std::string UnusableText(int code);
// A write that failed with this SQLite code.
std::string WriteProblemText(int code);

}  // namespace platform::sqlite_store
