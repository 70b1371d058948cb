// The key-value settings store: integers, floats and texts by key, each read with a
// default.
//
// Backed by one SQLite file, `settings.sqlite3` in the persistent data folder, in WAL
// mode. Every set is written through at once (one statement), so progress survives a
// crash of the game. Values are typed as a phone engine types them: a key holds one
// type (the last set decides it), and reading it as another type gives the default.
// A file that is not a database or is damaged, found when opening or by any later
// statement, is moved aside as `<file>.damaged-<n>` (kept, never deleted, with one log
// line) and a fresh store is started, so the game always starts, with defaults. A file
// that cannot be opened at all (a missing or read-only folder) leaves the store in
// memory for the run, with a log line. Failures are logged, never thrown.
//
// `PlayerPrefs` is the game's way in: the running engine's store, opened on first use
// in the engine's data folder and closed with the engine. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
 public:
  // Opens (or creates) the store at `filePath`; its folder must exist.
  explicit SettingsStore(const std::string& filePath);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  class Backend;
  std::unique_ptr<Backend> backend_;
};

// The running game's store (in the engine's data folder, opened on first use).
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are immediate; kept for code written against a buffered store.
  static void Save() {}
};

}  // namespace platform
