// A damaged database is kept for whoever wants to look at it, never deleted: the file
// and its journal files are renamed to the first free "<file>.damaged-<n>".
#pragma once

#include <string>
#include <string_view>

namespace platform::sqlite_store {

// Moves the file aside and logs it ("<store> settings.sqlite3 is damaged (<reason>);
// moved aside as ..., <afterwards>"); false (logged) when a rename failed.
bool MoveDamagedAside(const std::string& path, std::string_view store, const std::string& reason,
                      std::string_view afterwards);

}  // namespace platform::sqlite_store
