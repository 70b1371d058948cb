#include "platform/sqlite/damaged_file.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::sqlite_store {

std::optional<std::string> MoveDamagedAside(const std::string& path, std::string* error) {
  const auto name = [&path](int number) { return path + ".damaged-" + std::to_string(number); };
  std::error_code failure;
  int number = 1;
  while (fs::exists(name(number), failure) || fs::exists(name(number) + "-wal", failure)) ++number;
  const std::string target = name(number);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (fs::exists(from, failure)) fs::rename(from, target + suffix, failure);
    if (failure) {
      if (error) *error = failure.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace platform::sqlite_store
