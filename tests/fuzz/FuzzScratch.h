// A scratch folder for one fuzzing process: the readers take files, so each input is
// written to a file in it before it is read. Emptied on every input, removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

class FuzzScratch {
 public:
  FuzzScratch();
  ~FuzzScratch();
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  // Empties the folder, as a fresh start for the next input.
  void Clear() const;
  // Writes `size` bytes to `relative` (its folders are made) and gives the full path.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};
