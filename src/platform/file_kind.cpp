/*
 * Classifies a path by the mode bits that stat reports, without opening it.
 */
#include "platform/file_kind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string NotARegularFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    // errno is read straight after the failed call, before another library call can change it.
    return std::string("cannot be opened: ") + std::strerror(errno);
  }
  if (S_ISREG(status.st_mode)) return {};
  if (S_ISDIR(status.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(status.st_mode)) return "is a named pipe (FIFO), not a file";
  return "is a device or socket, not a file";
}

}  // namespace platform
