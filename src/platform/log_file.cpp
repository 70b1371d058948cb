/*
 * Appends lines to a regular file and rotates it by size. Open takes the size the file already
 * has, so lines of earlier runs count towards the limit, and Write adds to that count. Starting a
 * new file means closing, renaming and reopening, in that order; if the reopening fails, `file_`
 * is null and later writes do nothing.
 */
#include "platform/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

std::string OpeningLine() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char date[32] = {};
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return std::string("--- log opened ") + date + " ---";
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(std::string path, std::string& problem, std::uintmax_t rotateBytes) {
  std::uintmax_t bytes = 0;
  std::FILE* file = OpenRegularForAppending(path, bytes, problem);
  if (!file) return nullptr;
  std::unique_ptr<LogFile> log(new LogFile(std::move(path), file, bytes, rotateBytes));
  // Rotating comes before the opening line, so that the date heads the new file.
  if (bytes > rotateBytes) log->StartNewFile();
  log->Write(OpeningLine());
  return log;
}

LogFile::LogFile(std::string path, std::FILE* file, std::uintmax_t bytes, std::uintmax_t rotateBytes)
    : path_(std::move(path)), file_(file), bytes_(bytes), rotateBytes_(rotateBytes) {}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

void LogFile::Write(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  // Flushed at once: the lines before a crash are the ones worth reading.
  std::fflush(file_);
  // The extra byte is the newline. The line that crosses the limit stays in the old file: at a
  // limit of 100, a 9-character line after 95 bytes makes 105, and only then is the file rotated.
  bytes_ += line.size() + 1;
  if (bytes_ > rotateBytes_) StartNewFile();
}

// Non-blocking, so that a FIFO without a reader fails at once instead of waiting for one.
std::FILE* LogFile::OpenRegularForAppending(const std::string& path, std::uintmax_t& bytes, std::string& problem) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = std::strerror(errno);
    return nullptr;
  }
  struct stat status {};
  // Checks the open descriptor rather than the path, so the file tested is the one that will be
  // written.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    problem = "not a regular file";
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) {
    // Read before the close, which may change errno.
    problem = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  bytes = static_cast<std::uintmax_t>(status.st_size);
  return file;
}

void LogFile::RotateOldFiles() const {
  // Goes from the oldest to the newest, so each name is free, or holds the file to be dropped,
  // when the next one moves into it.
  for (int kept = kOldFilesKept; kept >= 1; --kept) {
    const std::string from = kept == 1 ? path_ : path_ + "." + std::to_string(kept - 1);
    std::error_code ignored;  // a missing older file is the usual case
    std::filesystem::rename(from, path_ + "." + std::to_string(kept), ignored);
  }
}

void LogFile::StartNewFile() {
  std::fclose(file_);
  RotateOldFiles();
  std::string problem;
  file_ = OpenRegularForAppending(path_, bytes_, problem);
}

}  // namespace platform
