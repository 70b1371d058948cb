// SettingsStore over SQLite: one table of typed values, statements prepared once, and
// the writes that wait for the file (pending_writes.h).
//
// Warning: the file outlives every version of the game. The table layout and the type
// codes are read by older and newer builds alike; only ever add to them.
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "platform/log.h"
#include "platform/settings.h"
#include "platform/sqlite/damaged_file.h"
#include "platform/sqlite/pending_writes.h"
#include "platform/sqlite/statement.h"
#include "platform/sqlite/store_problems.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using sqlite_store::Execute;
using sqlite_store::PendingWrites;
using sqlite_store::Statement;
using sqlite_store::StatementUse;
using sqlite_store::StoredValue;
using sqlite_store::ValueType;

constexpr const char* kSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"  // a ValueType
    " value"                   // no affinity: each value keeps the storage class it was bound with
    ") WITHOUT ROWID";
constexpr const char* kColumns = "PRAGMA table_info(prefs)";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kReplace = "REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteKey = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kInMemory = ":memory:";
// How long a write waits for another connection's lock before it is kept for later. A
// write that follows one already kept does not wait at all, so a long outside lock
// costs one short stall, not one per write.
constexpr int kBusyTimeoutMs = 500;

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsSuccess(int code) { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

// Opening failures after which the file may still be read: it or its folder is
// read-only, or the journal files cannot grow (a full disk, a file-size limit).
bool MayStillRead(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

// What went wrong while opening: the SQLite code and a text for the log.
struct OpenResult {
  int code = SQLITE_OK;
  std::string reason;
  bool ok() const { return code == SQLITE_OK; }
};

enum class Access { ReadWrite, ReadOnly };

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// A file name as an SQLite URI, so that query parameters can ask for a read-only open.
std::string FileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri + "?" + query;
}

// The value of a row's "value" column; a storage class the game never writes (a blob)
// reads as no value of any type.
std::optional<StoredValue> RowValue(sqlite3_stmt* row) {
  StoredValue stored;
  stored.type = static_cast<ValueType>(sqlite3_column_int64(row, 0));
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: stored.value = static_cast<std::int64_t>(sqlite3_column_int64(row, 1)); break;
    case SQLITE_FLOAT: stored.value = sqlite3_column_double(row, 1); break;
    case SQLITE_NULL: break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
      stored.value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
      break;
    }
    default: return std::nullopt;
  }
  return stored;
}

int BindValue(StatementUse& use, int index, const StoredValue& stored) {
  if (const auto* number = std::get_if<std::int64_t>(&stored.value)) return use.BindInt(index, *number);
  if (const auto* real = std::get_if<double>(&stored.value)) return use.BindDouble(index, *real);
  if (const auto* text = std::get_if<std::string>(&stored.value)) return use.BindText(index, *text);
  return use.BindNull(index);
}

}  // namespace

class SettingsStore::Backend {
 public:
  explicit Backend(std::string path) : path_(std::move(path)) { Start(); }
  ~Backend() {
    Flush(kBusyTimeoutMs);
    if (!pending_.empty()) {
      Debug::LogError("Settings store " + FileName(path_) + ": " + std::to_string(pending_.size()) +
                      " settings of this run were not saved (" + SaveProblem() + ")");
    }
    Close(true);
  }

  std::optional<StoredValue> Read(std::string_view key) {
    const StoredValue* waiting = nullptr;
    switch (pending_.Find(key, &waiting)) {
      case PendingWrites::Verdict::Set: return *waiting;
      case PendingWrites::Verdict::Deleted: return std::nullopt;
      case PendingWrites::Verdict::Unknown: break;
    }
    std::optional<StoredValue> found;
    Run("read", key, [&] {
      found.reset();
      StatementUse use(select_);
      use.BindText(1, key);
      const int code = use.Step();
      if (code == SQLITE_ROW) found = RowValue(use.get());
      return code;
    });
    return found;
  }

  bool HasKey(std::string_view key) {
    const StoredValue* waiting = nullptr;
    switch (pending_.Find(key, &waiting)) {
      case PendingWrites::Verdict::Set: return true;
      case PendingWrites::Verdict::Deleted: return false;
      case PendingWrites::Verdict::Unknown: break;
    }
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

  void Write(std::string_view key, StoredValue value) {
    pending_.Set(key, std::move(value));
    FlushUnlessBatching();
  }
  void DeleteKey(std::string_view key) {
    pending_.Delete(key);
    FlushUnlessBatching();
  }
  void DeleteAll() {
    pending_.DeleteAll();
    FlushUnlessBatching();
  }

  void BeginBatch() { ++batchDepth_; }
  void EndBatch() {
    if (--batchDepth_ == 0) Flush(WaitMs());
  }
  bool RetryWrites() { return batchDepth_ == 0 ? Flush(WaitMs()) : pending_.empty(); }

  std::string SaveProblem() const { return !cannotSave_.empty() ? cannotSave_ : writeProblem_; }

 private:
  void FlushUnlessBatching() {
    if (batchDepth_ == 0) Flush(WaitMs());
  }

  int WaitMs() const { return writeProblem_.empty() ? kBusyTimeoutMs : 0; }

  // Writes every waiting change in one transaction: all of them reach the file, or none
  // and they keep waiting. True when nothing waits any more.
  bool Flush(int waitMs) {
    if (pending_.empty()) return true;
    if (readOnly_ || !db_) return false;
    sqlite3_busy_timeout(db_, waitMs);
    const int code = Attempt([this] { return WritePending(); });
    if (db_) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (IsSuccess(code)) {
      if (!writeProblem_.empty()) Debug::Log("Settings store " + FileName(path_) + " is written again; nothing waits");
      writeProblem_.clear();
      pending_.Clear();
      return true;
    }
    if (writeProblem_.empty()) {
      Debug::LogError("Settings store " + FileName(path_) + " could not be written (" + lastError_ + "); " +
                      std::to_string(pending_.size()) + " settings are kept and written later");
    }
    writeProblem_ = sqlite_store::WriteProblemText(code);
    return false;
  }

  int WritePending() {
    int code = Execute(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK && pending_.wipes()) code = StatementUse(deleteAll_).Step();
    for (const auto& [key, value] : pending_.entries()) {
      if (!IsSuccess(code)) break;
      code = value ? Replace(key, *value) : Remove(key);
    }
    if (IsSuccess(code)) code = Execute(db_, "COMMIT");
    if (!IsSuccess(code)) {
      lastError_ = sqlite3_errmsg(db_);
      if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
    }
    return code;
  }

  int Replace(const std::string& key, const StoredValue& value) {
    StatementUse use(replace_);
    use.BindText(1, key);
    use.BindInt(2, static_cast<int>(value.type));
    BindValue(use, 3, value);
    return use.Step();
  }

  int Remove(const std::string& key) {
    StatementUse use(deleteKey_);
    use.BindText(1, key);
    return use.Step();
  }

  // Runs one operation; damage found on the way moves the file aside and the operation
  // runs once more on the fresh store, so a set is not lost with the old file.
  template <class Operation>
  int Attempt(Operation operation) {
    if (!db_) return SQLITE_MISUSE;
    int code = operation();
    if (IsDamage(code)) {
      RecoverFromDamage(sqlite3_errmsg(db_));
      if (!db_) return code;
      code = operation();
    }
    return code;
  }

  template <class Operation>
  void Run(std::string_view what, std::string_view key, Operation operation) {
    const int code = Attempt(operation);
    if (!IsSuccess(code) && db_) {
      const std::string subject = key.empty() ? std::string(what) : std::string(what) + " \"" + std::string(key) + "\"";
      Debug::LogWarning("Settings store could not " + subject + ": " + sqlite3_errmsg(db_));
    }
  }

  void Start() {
    OpenResult result = Open(path_, Access::ReadWrite);
    if (!result.ok() && IsDamage(result.code)) {
      if (!MoveAside(result.reason)) return FallBackToMemory("the damaged file could not be moved aside");
      result = Open(path_, Access::ReadWrite);
    }
    const OpenResult writing = result;
    if (!result.ok() && MayStillRead(result.code) && fs::is_regular_file(path_)) result = OpenReadOnly(writing.code);
    if (!result.ok()) FallBackToMemory(writing.reason, writing.code);
  }

  // A file that cannot be written is still the player's progress: it is shown, and the
  // changes of this run are kept in memory. A read-only folder has no room for the
  // journal's shared-memory file; the file is then read as it is on the disk.
  OpenResult OpenReadOnly(int writeFailure) {
    OpenResult result = Open(FileUri(path_, "mode=ro"), Access::ReadOnly);
    if (!result.ok()) result = Open(FileUri(path_, "immutable=1"), Access::ReadOnly);
    if (result.ok()) KeepReadOnly(writeFailure);
    return result;
  }

  void KeepReadOnly(int writeFailure) {
    readOnly_ = true;
    cannotSave_ = sqlite_store::ReadOnlyText(path_, writeFailure);
    Debug::LogError("Settings store " + FileName(path_) + " can only be read (" + cannotSave_ +
                    "); the progress in it is used, but nothing is saved");
  }

  void RecoverFromDamage(const std::string& reason) {
    if (path_ == kInMemory) return;
    Close(false);
    if (!MoveAside(reason)) return FallBackToMemory("the damaged file could not be moved aside");
    if (const OpenResult result = Open(path_, Access::ReadWrite); !result.ok()) FallBackToMemory(result.reason, result.code);
  }

  // Opens, checks and prepares; on failure the connection is closed again, unflushed.
  OpenResult Open(const std::string& path, Access access) {
    OpenResult result = OpenChecked(path, access);
    if (!result.ok()) Close(false);
    return result;
  }

  OpenResult OpenChecked(const std::string& path, Access access) {
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr); code != SQLITE_OK) {
      return {code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with NORMAL sync: a set costs no disk flush, survives a crash of the game, and
    // an OS crash can lose only the last moments, never corrupt the file.
    if (access == Access::ReadWrite) {
      const int code = Execute(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
      if (code != SQLITE_OK) return {code, sqlite3_errmsg(db_)};
    }
    if (OpenResult check = IntegrityCheck(); !check.ok()) return check;
    if (OpenResult schema = CheckSchema(access); !schema.ok()) return schema;
    if (OpenResult prepared = PrepareStatements(); !prepared.ok()) return prepared;
    // A file of a newer format opens, but SQLite will only read it.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) KeepReadOnly(SQLITE_READONLY);
    return {};
  }

  // The full check, not the quick one: a damaged file can hold its keys out of order,
  // which only the full check sees, and then a lookup misses the key a write replaced.
  // The store holds a few hundred keys, so it costs well under a millisecond.
  OpenResult IntegrityCheck() {
    Statement check;
    int code = check.Prepare(db_, "PRAGMA integrity_check(1)");
    if (code != SQLITE_OK) return {code, sqlite3_errmsg(db_)};
    StatementUse use(check);
    code = use.Step();
    if (code != SQLITE_ROW) return {code, sqlite3_errmsg(db_)};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    const std::string verdict = text ? text : "";
    if (verdict != "ok") return {SQLITE_CORRUPT, "integrity check: " + verdict};
    return {};
  }

  // A missing table is made. One that is there must be ours, with the key as its whole
  // primary key: without it every set would add a row instead of replacing the value,
  // so such a table counts as damage. Later builds may add columns.
  OpenResult CheckSchema(Access access) {
    Statement columns;
    int code = columns.Prepare(db_, kColumns);
    if (code != SQLITE_OK) return {code, sqlite3_errmsg(db_)};
    StatementUse use(columns);
    int rows = 0, found = 0, primaryKeys = 0;
    bool keyIsPrimary = false;
    while ((code = use.Step()) == SQLITE_ROW) {
      ++rows;
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 1));
      const std::string column = name ? name : "";
      const bool primary = sqlite3_column_int(use.get(), 5) > 0;
      primaryKeys += primary ? 1 : 0;
      keyIsPrimary = keyIsPrimary || (column == "key" && primary);
      found += column == "key" || column == "type" || column == "value" ? 1 : 0;
    }
    if (code != SQLITE_DONE) return {code, sqlite3_errmsg(db_)};
    if (rows == 0) {
      if (access == Access::ReadOnly) return {SQLITE_READONLY, "the file holds no settings and cannot be written"};
      code = Execute(db_, kSchema);
      return code == SQLITE_OK ? OpenResult{} : OpenResult{code, sqlite3_errmsg(db_)};
    }
    if (found != 3 || !keyIsPrimary || primaryKeys != 1) return {SQLITE_CORRUPT, "its prefs table is not a settings table"};
    return {};
  }

  // A valid database whose tables do not fit is not a settings store: it counts as damaged.
  OpenResult PrepareStatements() {
    const std::pair<Statement*, const char*> statements[] = {
        {&select_, kSelect}, {&replace_, kReplace}, {&deleteKey_, kDeleteKey}, {&deleteAll_, kDeleteAll}};
    int code = SQLITE_OK;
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

  bool MoveAside(const std::string& reason) {
    return sqlite_store::MoveDamagedAside(path_, "Settings store", reason, "starting with defaults");
  }

  // The game still runs with defaults when the file cannot be used at all; nothing is kept.
  void FallBackToMemory(const std::string& reason, int code = SQLITE_CANTOPEN) {
    Debug::LogWarning("Settings store " + FileName(path_) + " cannot be used (" + reason +
               "); settings are kept in memory for this run only");
    cannotSave_ = sqlite_store::UnusableText(code);
    readOnly_ = false;
    path_ = kInMemory;
    Open(path_, Access::ReadWrite);
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  Statement select_;
  Statement replace_;
  Statement deleteKey_;
  Statement deleteAll_;
  PendingWrites pending_;
  int batchDepth_ = 0;
  bool readOnly_ = false;
  std::string cannotSave_;    // why nothing of this run can be saved; empty when it can
  std::string writeProblem_;  // why the waiting writes failed last; empty when none failed
  std::string lastError_;     // SQLite's words for the last failed write
};

SettingsStore::SettingsStore(const std::string& filePath) : backend_(std::make_unique<Backend>(filePath)) {}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const std::optional<StoredValue> stored = backend_->Read(key);
  const auto* value = stored && stored->type == ValueType::Int ? std::get_if<std::int64_t>(&stored->value) : nullptr;
  const bool fits = value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(*value) : defaultValue;
}

// SQLite keeps NaN as NULL; reading a float key's NULL gives NaN back.
float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const std::optional<StoredValue> stored = backend_->Read(key);
  if (!stored || stored->type != ValueType::Float) return defaultValue;
  if (const auto* value = std::get_if<double>(&stored->value)) return static_cast<float>(*value);
  if (std::holds_alternative<std::monostate>(stored->value)) return std::numeric_limits<float>::quiet_NaN();
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::optional<StoredValue> stored = backend_->Read(key);
  const auto* value = stored && stored->type == ValueType::String ? std::get_if<std::string>(&stored->value) : nullptr;
  return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  backend_->Write(key, {ValueType::Int, static_cast<std::int64_t>(value)});
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  StoredValue stored{ValueType::Float, {}};
  if (!std::isnan(value)) stored.value = static_cast<double>(value);
  backend_->Write(key, std::move(stored));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  backend_->Write(key, {ValueType::String, std::string(value)});
}

bool SettingsStore::HasKey(std::string_view key) const { return backend_->HasKey(key); }

void SettingsStore::DeleteKey(std::string_view key) { backend_->DeleteKey(key); }

void SettingsStore::DeleteAll() { backend_->DeleteAll(); }

bool SettingsStore::RetryWrites() { return backend_->RetryWrites(); }

std::string SettingsStore::SaveProblem() const { return backend_->SaveProblem(); }

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { store_.backend_->BeginBatch(); }

SettingsStore::Batch::~Batch() { store_.backend_->EndBatch(); }

}  // namespace platform
