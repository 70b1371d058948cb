// The log file: every line of the log, appended to a plain text file that stays bounded.
//
// When the file has grown past `rotateBytes` (on opening, or while lines are written),
// it is rotated: `name.1` becomes `name.2`, the file becomes `name.1` and a new file is
// started, so the log never takes more than about three times `rotateBytes` of the disk
// and the last runs can still be read after a crash. Each opening writes a first line
// with the date, so the runs in one file can be told apart. A write that fails (a full
// disk) is dropped: the log never stops the game. Only a regular file (or none) is
// opened, never a FIFO or a device that could block.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class LogFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1 << 20;  // 1 MiB
  static constexpr int kOldFilesKept = 2;                  // name.1 and name.2

  // The file at `path`, opened for appending; null, with the reason, when it cannot be.
  static std::unique_ptr<LogFile> Open(std::string path, std::string& problem, std::uintmax_t rotateBytes = kRotateBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void Write(std::string_view line);

 private:
  LogFile(std::string path, std::FILE* file, std::uintmax_t bytes, std::uintmax_t rotateBytes);
  static std::FILE* OpenRegularForAppending(const std::string& path, std::uintmax_t& bytes, std::string& problem);
  void RotateOldFiles() const;
  void StartNewFile();

  std::string path_;
  std::FILE* file_;
  std::uintmax_t bytes_;  // size of the file as written so far
  std::uintmax_t rotateBytes_;
};

}  // namespace platform
