// A damaged database is kept for whoever wants to look at it, never deleted: the file
// and its journal files are renamed to the first free "<file>.damaged-<n>".
#pragma once

#include <optional>
#include <string>

namespace platform::sqlite_store {

// The name the file now has, or nothing (with the reason) when a rename failed.
std::optional<std::string> MoveDamagedAside(const std::string& path, std::string* error);

}  // namespace platform::sqlite_store
