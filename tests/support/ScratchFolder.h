// A fresh folder under the system's temporary folder for one test, removed with it.
// It is the folder's path, so `dir / "file"` and `dir.string()` read as with a path.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class ScratchFolder : public std::filesystem::path {
 public:
  // `label` tells the folders of different tests apart; the process id, runs side by side.
  explicit ScratchFolder(const std::string& label)
      : std::filesystem::path(std::filesystem::temp_directory_path() /
                              ("torvique-" + label + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(*this);  // what a killed run left behind
    std::filesystem::create_directories(*this);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};
