// The key-value settings store: integers, floats and texts by key, each read with a
// default.
//
// Backed by one SQLite file, `settings.sqlite3` in the persistent data folder, in WAL
// mode. Every set is written through at once (one transaction), so progress survives a
// crash of the game; a `Batch` makes several writes one transaction. Values are typed as
// a phone engine types them: a key holds one type (the last set decides it), and
// reading it as another type gives the default.
//
// Failures are logged, never thrown, and no write is dropped unannounced:
// - A file that is not a database, is damaged (found when opening or by any later
//   statement) or whose table is not a settings table is moved aside as
//   `<file>.damaged-<n>` (kept, never deleted, with one log line) and a fresh store is
//   started, so the game always starts, with defaults.
// - A write that cannot be done now (another program holds the file's lock, the disk
//   is full, the file-size limit is reached) is kept, read back from memory, and tried
//   again with the next write, by `RetryWrites` (the engine's store retries every few
//   frames) and when the store closes; one log line when it starts failing, one when it
//   works again, one at close for what could never be written.
// - A file that can only be read (a read-only folder or file, a file of a newer format)
//   is opened read-only: its progress is used and this run's changes are kept in
//   memory. A file that cannot be opened at all (a missing folder) leaves the store in
//   memory for the run, with a log line. `SaveProblem` says why, for the player.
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

  // Groups writes: the sets and deletes made while a batch lives reach the file in one
  // commit when the outermost batch ends, so a crash keeps all of them or none. Reads
  // see them at once. Batches nest.
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  // Tries the waiting writes again (without waiting for a lock); true when none wait.
  bool RetryWrites();
  // Why changes do not reach the file, in a few words for the player ("the data folder
  // is read-only"); empty while they do.
  std::string SaveProblem() const;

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
  // Writes are immediate (or retried by the store); kept for code written against a
  // buffered store.
  static void Save() {}
  // See SettingsStore::SaveProblem.
  static std::string SaveProblem();

  // A batch of the running game's store (see SettingsStore::Batch).
  class Batch {
   public:
    Batch();

   private:
    SettingsStore::Batch batch_;
  };
};

}  // namespace platform
