// SettingsStore over SQLite: one table of typed values, statements prepared once.
//
// Warning: the file outlives every version of the game. The table layout and the type
// codes below are read by older and newer builds alike; only ever add to them.
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/log.h"
#include "platform/settings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The type a key holds. Stored in the file: never renumber.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"  // a ValueType
    " value"                   // no affinity: each value keeps the storage class it was bound with
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kReplace = "REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteKey = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kInMemory = ":memory:";
constexpr int kBusyTimeoutMs = 2000;  // another connection checkpointing; never expected in play

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsSuccess(int code) { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

// What went wrong while opening: the SQLite code and a text for the log.
struct OpenResult {
  int code = SQLITE_OK;
  std::string reason;
  bool ok() const { return code == SQLITE_OK; }
};

// A prepared statement, finalized with its owner.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int Prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// One use of a kept statement: resets it when done, so no transaction stays open and
// no binding outlives the text it points to.
class StatementUse {
 public:
  explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  // An empty view may have no data pointer; SQLite would bind that as NULL.
  int BindText(int index, std::string_view text) {
    return sqlite3_bind_text64(statement_, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
  }
  int BindInt(int index, std::int64_t value) { return sqlite3_bind_int64(statement_, index, value); }
  // SQLite keeps NaN as NULL; reading a float key's NULL gives NaN back.
  int BindFloat(int index, float value) { return sqlite3_bind_double(statement_, index, value); }
  int Step() { return sqlite3_step(statement_); }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// Runs one statement that returns no rows the caller needs.
int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

class SettingsStore::Backend {
 public:
  explicit Backend(std::string path) : path_(std::move(path)) { Start(); }
  ~Backend() { Close(true); }

  template <class Read>
  void ReadValue(std::string_view key, ValueType type, Read read) {
    Run("read", key, [&] {
      StatementUse use(select_);
      use.BindText(1, key);
      const int code = use.Step();
      if (code == SQLITE_ROW && sqlite3_column_int64(use.get(), 0) == static_cast<int>(type)) read(use.get());
      return code;
    });
  }

  template <class Bind>
  void WriteValue(std::string_view key, ValueType type, Bind bind) {
    Run("write", key, [&] {
      StatementUse use(replace_);
      use.BindText(1, key);
      use.BindInt(2, static_cast<int>(type));
      bind(use);
      return use.Step();
    });
  }

  bool HasKey(std::string_view key) {
    bool found = false;
    Run("read", key, [&] {
      StatementUse use(select_);
      use.BindText(1, key);
      const int code = use.Step();
      found = code == SQLITE_ROW;
      return code;
    });
    return found;
  }

  void DeleteKey(std::string_view key) {
    Run("delete", key, [&] {
      StatementUse use(deleteKey_);
      use.BindText(1, key);
      return use.Step();
    });
  }

  void DeleteAll() {
    Run("delete all keys", {}, [&] {
      StatementUse use(deleteAll_);
      return use.Step();
    });
  }

 private:
  // Runs one operation; damage found on the way moves the file aside and the operation
  // runs once more on the fresh store, so a set is not lost with the old file.
  template <class Operation>
  void Run(std::string_view what, std::string_view key, Operation operation) {
    if (!db_) return;
    int code = operation();
    if (IsDamage(code)) {
      RecoverFromDamage(sqlite3_errmsg(db_));
      if (!db_) return;
      code = operation();
    }
    if (!IsSuccess(code)) {
      const std::string subject = key.empty() ? std::string(what) : std::string(what) + " \"" + std::string(key) + "\"";
      Debug::Log("Settings store could not " + subject + ": " + sqlite3_errmsg(db_));
    }
  }

  void Start() {
    OpenResult result = Open(path_);
    if (!result.ok() && IsDamage(result.code)) {
      if (!MoveAside(result.reason)) return FallBackToMemory("the damaged file could not be moved aside");
      result = Open(path_);
    }
    if (!result.ok()) FallBackToMemory(result.reason);
  }

  void RecoverFromDamage(const std::string& reason) {
    if (path_ == kInMemory) return;
    Close(false);
    if (!MoveAside(reason)) return FallBackToMemory("the damaged file could not be moved aside");
    if (const OpenResult result = Open(path_); !result.ok()) FallBackToMemory(result.reason);
  }

  // Opens, checks and prepares; on failure the connection is closed again, unflushed.
  OpenResult Open(const std::string& path) {
    OpenResult result = OpenChecked(path);
    if (!result.ok()) Close(false);
    return result;
  }

  OpenResult OpenChecked(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr); code != SQLITE_OK) {
      return {code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with NORMAL sync: a set costs no disk flush, survives a crash of the game, and
    // an OS crash can lose only the last moments, never corrupt the file.
    if (const int code = Execute(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"); code != SQLITE_OK) {
      return {code, sqlite3_errmsg(db_)};
    }
    if (OpenResult check = QuickCheck(); !check.ok()) return check;
    return PrepareStatements();
  }

  OpenResult QuickCheck() {
    Statement check;
    int code = check.Prepare(db_, "PRAGMA quick_check");
    if (code != SQLITE_OK) return {code, sqlite3_errmsg(db_)};
    StatementUse use(check);
    code = use.Step();
    if (code != SQLITE_ROW) return {code, sqlite3_errmsg(db_)};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    const std::string verdict = text ? text : "";
    if (verdict != "ok") return {SQLITE_CORRUPT, "integrity check: " + verdict};
    return {};
  }

  // A valid database whose tables do not fit is not a settings store: it counts as damaged.
  OpenResult PrepareStatements() {
    const std::pair<Statement*, const char*> statements[] = {
        {&select_, kSelect}, {&replace_, kReplace}, {&deleteKey_, kDeleteKey}, {&deleteAll_, kDeleteAll}};
    int code = Execute(db_, kSchema);
    for (const auto& [statement, sql] : statements) {
      if (code == SQLITE_OK) code = statement->Prepare(db_, sql);
    }
    if (code == SQLITE_OK) return {};
    return {(code & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : code, sqlite3_errmsg(db_)};
  }

  // Closes the connection. A damaged file is closed without a checkpoint, so it is kept
  // exactly as it was found.
  void Close(bool checkpoint) {
    for (Statement* statement : {&select_, &replace_, &deleteKey_, &deleteAll_}) statement->Finalize();
    if (!db_) return;
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  // Renames the file and its journal files to the first free "<name>.damaged-<n>".
  bool MoveAside(const std::string& reason) {
    std::error_code error;
    int number = 1;
    while (fs::exists(DamagedName(number), error) || fs::exists(DamagedName(number) + "-wal", error)) ++number;
    const std::string target = DamagedName(number);
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const std::string from = path_ + suffix;
      if (fs::exists(from, error)) fs::rename(from, target + suffix, error);
      if (error) {
        Debug::Log("Settings store " + FileName(path_) + " is damaged (" + reason + ") and could not be moved aside: " +
                   error.message());
        return false;
      }
    }
    Debug::Log("Settings store " + FileName(path_) + " is damaged (" + reason + "); moved aside as " +
               FileName(target) + ", starting with defaults");
    return true;
  }

  std::string DamagedName(int number) const { return path_ + ".damaged-" + std::to_string(number); }

  // The game still runs with defaults when the file cannot be used at all; nothing is kept.
  void FallBackToMemory(const std::string& reason) {
    Debug::Log("Settings store " + FileName(path_) + " cannot be used (" + reason +
               "); settings are kept in memory for this run only");
    path_ = kInMemory;
    Open(path_);
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  Statement select_;
  Statement replace_;
  Statement deleteKey_;
  Statement deleteAll_;
};

SettingsStore::SettingsStore(const std::string& filePath) : backend_(std::make_unique<Backend>(filePath)) {}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  backend_->ReadValue(key, ValueType::Int, [&](sqlite3_stmt* row) {
    const std::int64_t value = sqlite3_column_int64(row, 1);
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER && fits) result = static_cast<int>(value);
  });
  return result;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  backend_->ReadValue(key, ValueType::Float, [&](sqlite3_stmt* row) {
    const int storage = sqlite3_column_type(row, 1);
    if (storage == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(row, 1));
    if (storage == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
  });
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  backend_->ReadValue(key, ValueType::String, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
  });
  return result;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  backend_->WriteValue(key, ValueType::Int, [&](StatementUse& use) { use.BindInt(3, value); });
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  backend_->WriteValue(key, ValueType::Float, [&](StatementUse& use) { use.BindFloat(3, value); });
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  backend_->WriteValue(key, ValueType::String, [&](StatementUse& use) { use.BindText(3, value); });
}

bool SettingsStore::HasKey(std::string_view key) const { return backend_->HasKey(key); }

void SettingsStore::DeleteKey(std::string_view key) { backend_->DeleteKey(key); }

void SettingsStore::DeleteAll() { backend_->DeleteAll(); }

}  // namespace platform
