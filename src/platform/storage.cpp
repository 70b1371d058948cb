#include "platform/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/gcc_string_warnings.h"
#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Fills `error` (when asked for) with what failed and the system's reason.
bool Fail(std::string* error, std::string_view what, int errorNumber) {
  if (error) *error = std::string(what) + ": " + std::strerror(errorNumber);
  return false;
}

// Closes its descriptor when it goes; `Close` reports the close's own failure, which
// for a written file can be the first sign that the data never reached the disk.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool Close() { return ::close(Release()) == 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// A usable environment folder: set, not empty and absolute (the XDG rule for relative
// values is to ignore them).
std::optional<fs::path> EnvironmentFolder(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

// $<xdgVariable>/torvique, else ~/<homeFallback>/torvique.
fs::path XdgFolder(const char* xdgVariable, const fs::path& homeFallback) {
  if (auto xdg = EnvironmentFolder(xdgVariable)) return *xdg / "torvique";
  if (auto home = EnvironmentFolder("HOME")) return *home / homeFallback / "torvique";
  return fs::path("torvique-data");  // no home at all: next to the working directory
}

std::string CreatedFolder(const fs::path& folder) {
  std::string error;
  if (!CreateFolder(folder.string(), &error)) Debug::LogWarning("Folder " + folder.string() + " unusable: " + error);
  return folder.string();
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

constexpr std::size_t kReadFailed = static_cast<std::size_t>(-1);

// Reads until `buffer` is full or the file ends; the count read, or kReadFailed.
std::size_t ReadUpTo(int fd, std::span<std::uint8_t> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return kReadFailed;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

std::nullopt_t Refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

std::nullopt_t Refuse(std::string* error, std::string_view what, int errorNumber) {
  Fail(error, what, errorNumber);
  return std::nullopt;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL);
// there the rename is as durable as it gets.
bool SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return false;
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

// Writes the temporary file completely and to the disk; false leaves it for removal.
bool WriteTemporary(int fd, std::span<const std::uint8_t> bytes, std::string* error) {
  if (!WriteAll(fd, bytes)) return Fail(error, "writing the temporary file failed", errno);
  if (::fsync(fd) != 0) return Fail(error, "flushing the temporary file failed", errno);
  return true;
}

// Opens the lock file for writing (to record the owner), or, where the folder or the
// file is read-only, for reading: a lock on it still keeps a second game out.
int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  return fd >= 0 ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int LockWithoutWaiting(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result;
}

void RecordOwner(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)::pwrite(fd, pid.data(), pid.size(), 0);
}

std::string Holder(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  const long pid = got > 0 ? std::strtol(text, nullptr, 10) : 0;
  return pid > 0 ? "process " + std::to_string(pid) : "another process";
}

// mkstemp's names: the prefix and six more characters.
void RemoveLeftTemporaries(const fs::path& folder, const std::string& prefix) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(ignored)) {
      fs::remove(entry.path(), ignored);
    }
  }
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

bool DataFolderLock::Claim(const std::string& folder, std::string* holder) {
  const std::string path = (fs::path(folder) / kFileName).string();
  FileDescriptor fd(OpenLockFile(path));
  if (!fd.valid()) {
    Debug::Log("Data folder " + folder + " has no lock file (" + std::strerror(errno) + "); not claimed");
    return true;
  }
  if (LockWithoutWaiting(fd.get()) != 0) {
    if (errno != EWOULDBLOCK) {
      Debug::LogWarning("Data folder " + folder + " cannot be locked (" + std::strerror(errno) + "); not claimed");
      return true;
    }
    if (holder) *holder = Holder(fd.get());
    return false;
  }
  RecordOwner(fd.get());
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd.Release();
  return true;
}

void KeepRunningPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

std::string ResolveDataFolder(std::string_view requested) {
  if (!requested.empty()) return CreatedFolder(fs::path(requested));
  return CreatedFolder(XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share"));
}

std::string ResolveOptionsFolder(std::string_view requestedDataFolder) {
  if (!requestedDataFolder.empty()) return CreatedFolder(fs::path(requestedDataFolder));
  return CreatedFolder(XdgFolder("XDG_CONFIG_HOME", ".config"));
}

bool CreateFolder(const std::string& path, std::string* error) {
  std::error_code code;
  fs::create_directories(path, code);
  if (fs::is_directory(path, code)) return true;
  return Fail(error, "creating the folder failed", code ? code.value() : ENOTDIR);
}

bool FileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  GCC_STRING_FALSE_POSITIVE_BEGIN
  const std::string temporaryPrefix = "." + target.filename().string() + ".tmp-";
  GCC_STRING_FALSE_POSITIVE_END
  RemoveLeftTemporaries(folder, temporaryPrefix);
  std::string temporary = (folder / (temporaryPrefix + "XXXXXX")).string();
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (!fd.valid()) return Fail(error, "creating the temporary file failed", errno);

  bool written = WriteTemporary(fd.get(), bytes, error);
  if (!fd.Close() && written) written = Fail(error, "closing the temporary file failed", errno);
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = Fail(error, "replacing the file failed", errno);
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new content is in place, but until the folder is synced a crash could undo the
  // rename; that is a failure to report, not a success.
  if (!SyncFolder(folder)) return Fail(error, "flushing the folder failed", errno);
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string* error) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0) return Refuse(error, "opening the file failed", errno);
  if (!S_ISREG(status.st_mode)) return Refuse(error, "not a regular file", EINVAL);
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    return Refuse(error, "file too large: " + std::to_string(status.st_size) + " bytes, at most " +
                             std::to_string(maxBytes) + " accepted");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  const std::size_t filled = ReadUpTo(fd.get(), bytes);
  if (filled == kReadFailed) return Refuse(error, "reading the file failed", errno);
  // A file that grew while it was read would come back cut short: probe for more.
  std::uint8_t probe[1];
  if (filled == bytes.size() && ReadUpTo(fd.get(), probe) != 0) return Refuse(error, "file changed while read");
  bytes.resize(filled);
  return bytes;
}

}  // namespace platform
