/*
 * Settles which account a data folder uses. LoadAccount takes the name from the account file, or
 * from the environment when the file is absent or unusable, and derives the player id from that
 * name, so only the name is stored. Loading writes nothing: KeepAccount is the separate step that
 * creates the file, and it leaves an existing one alone, even one LoadAccount has turned down.
 */
#include "platform/local/account.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/local/local_json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace platform::local {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFileBytes = 1024;
constexpr std::size_t kMaxDepth = 1;
constexpr std::size_t kMaxNameLength = 64;
constexpr const char* kFallbackName = "player";

std::string AccountPath(const std::string& dataDir) { return (fs::path(dataDir) / kAccountFileName).string(); }

// Printable ASCII only: the name is shown in the views and written into the database.
bool UsableName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name) {
    // Bytes above 127 fail on either kind of char: negative ones fall below the space, unsigned
    // ones lie above '~'.
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

std::string SystemName() {
  // The first usable value wins, so an empty or non-ASCII USER still lets LOGNAME be tried.
  for (const char* variable : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(variable);
    if (value && UsableName(value)) return value;
  }
  return kFallbackName;
}

// FNV-1a over the name: stable across runs, builds and machines.
std::string PlayerIdOf(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits and the terminator; zero padding gives every id the same length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("local-") + text;
}

Account Named(std::string name) { return {name, PlayerIdOf(name)}; }

}  // namespace

Account LoadAccount(const std::string& dataDir) {
  const std::string path = AccountPath(dataDir);
  if (!fs::exists(path)) return Named(SystemName());
  std::string problem;
  if (const std::optional<nlohmann::json> json = ReadJsonFile(path, kMaxFileBytes, kMaxDepth, problem)) {
    StrictObject root(*json, "", problem);
    const std::string name = root.Text("name", 1, kMaxNameLength);
    root.Finish();
    // Runs only while no problem is noted, so an earlier message about the file's shape is the one
    // logged.
    if (problem.empty() && !UsableName(name)) root.Fail("name", "holds characters other than printable ASCII");
    if (problem.empty()) return Named(name);
  }
  Debug::LogWarning(std::string("services: ") + kAccountFileName + " cannot be used (" + problem +
                    "); signing in as the system's user this run");
  return Named(SystemName());
}

bool KeepAccount(const std::string& dataDir, const Account& account) {
  const std::string path = AccountPath(dataDir);
  if (fs::exists(path)) return true;
  const std::string text = nlohmann::json{{"name", account.name}}.dump() + "\n";
  std::string error;
  if (ReplaceFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error))
    return true;
  Debug::LogWarning(std::string("services: ") + kAccountFileName + " could not be written: " + error);
  return false;
}

}  // namespace platform::local
