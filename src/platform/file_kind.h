// The kind of thing a path names, found without opening it.
//
// Readers of outside files (content, run scripts) ask before they open: opening a
// named pipe for reading blocks until something writes to it, which can be for ever,
// and a folder opens fine and then reads as nothing, so a reader would report it as a
// malformed file. Symbolic links are followed: a link to a regular file is one.
// Stateless; safe from any thread.
#pragma once

#include <string>

namespace platform {

// Empty when `path` names a regular file; otherwise why it is not one, as a phrase to
// follow the file's name: "is a folder, not a file", "is a named pipe (FIFO), not a
// file", "is a device or socket, not a file", or "cannot be opened: " and the system's
// reason ("No such file or directory").
std::string NotARegularFile(const std::string& path);

}  // namespace platform
