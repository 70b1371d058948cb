// Why the settings store cannot save, in words for the player: the race shows them on
// screen, so they name the cause a player can do something about.
#pragma once

#include <string>

namespace platform::sqlite_store {

// A file that SQLite opens for reading only: a read-only folder or file, or a file of a
// newer format.
std::string ReadOnlyText(const std::string& path);
// A store that could not be opened at all and lives in memory.
std::string UnusableText();
// A write that failed with this SQLite code.
std::string WriteProblemText(int code);

}  // namespace platform::sqlite_store
