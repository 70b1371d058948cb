/*
 * Keeps one temporary folder per process, with the process id in its name so that fuzzers running
 * side by side do not overwrite each other's inputs.
 */
#include "FuzzScratch.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

FuzzScratch::FuzzScratch()
    : folder_(fs::temp_directory_path() / ("torvique-fuzz-" + std::to_string(::getpid()))) {
  fs::create_directories(folder_);
}

FuzzScratch::~FuzzScratch() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor, which would end the
  // process.
  fs::remove_all(folder_, ignored);
}

void FuzzScratch::Clear() const {
  for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
}

fs::path FuzzScratch::Write(const fs::path& relative, const std::uint8_t* data, std::size_t size) const {
  const fs::path path = folder_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}
