// CloudStore over SQLite: three tables keyed by account, statements with bound
// parameters only, WAL so that one game reads while the other writes.
//
// Warning: the file is shared by every build that points at the cloud folder. The
// table layout and the kind codes are read by older and newer builds alike; only ever
// add to them.
#include "platform/local/cloud_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/sqlite/damaged_file.h"
#include "platform/sqlite/statement.h"

namespace platform::local {
namespace {

namespace fs = std::filesystem;
using sqlite_store::Execute;
using sqlite_store::Statement;
using sqlite_store::StatementUse;

// The kind a cloud value was written as. Stored in the file: never renumber.
enum class Kind : int { Text = 1, Float = 2, Bytes = 3 };

// IF NOT EXISTS leaves a table that is already there as it is, whatever its columns, so Prepare
// has to find out whether it fits. The value column has no declared type, so a value keeps the
// storage class it was bound with, which ColumnValue checks. The index lets the standing query
// count a board's higher scores without reading the other boards.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS cloud_values ("
    " account TEXT NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value,"
    " PRIMARY KEY (account, key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " account TEXT NOT NULL, key TEXT NOT NULL, percent REAL NOT NULL,"
    " PRIMARY KEY (account, key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS scores ("
    " account TEXT NOT NULL, board TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY (account, board)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, score)";
constexpr const char* kSelectValues = "SELECT key, kind, value FROM cloud_values WHERE account = ?1";
constexpr const char* kReplaceValue = "REPLACE INTO cloud_values (account, key, kind, value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kSelectProgress = "SELECT key, percent FROM achievements WHERE account = ?1";
// The first report inserts a row and later ones can only raise it: with 40 stored, a report of 25
// leaves 40 and one of 60 makes it 60. Reports may therefore arrive late, twice or out of order.
constexpr const char* kRaiseProgress =
    "INSERT INTO achievements (account, key, percent) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (account, key) DO UPDATE SET percent = max(percent, excluded.percent)";
constexpr const char* kRaiseScore =
    "INSERT INTO scores (account, board, score) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (account, board) DO UPDATE SET score = max(score, excluded.score)";
// This yields one row even for an unknown account or board. Without a score of the account's own,
// the first column is NULL and the comparison with NULL counts nobody. Only strictly higher scores
// count, so ties share a place: with 90, 70 and 70, each 70 has one score above it.
constexpr const char* kStanding =
    "SELECT (SELECT score FROM scores WHERE account = ?1 AND board = ?2),"
    " (SELECT count(*) FROM scores WHERE board = ?2 AND score >"
    "   (SELECT score FROM scores WHERE account = ?1 AND board = ?2)),"
    " (SELECT count(*) FROM scores WHERE board = ?2)";
// Two games sharing the folder wait this long for each other's write before a request
// is answered as failed.
constexpr int kBusyTimeoutMs = 1000;

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsSuccess(int code) { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

// Reads the third column of kSelectValues and gives no value when the storage class does not match
// the kind. The type is taken before anything else because sqlite3_column_bytes may convert the
// value, after which its type is no longer defined.
std::optional<CloudValue> ColumnValue(sqlite3_stmt* row, Kind kind) {
  const int column = 2;
  const int type = sqlite3_column_type(row, column);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
  switch (kind) {
    case Kind::Text: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      return CloudValue(std::string(text ? text : "", size));
    }
    case Kind::Float:
      // SQLite stores a NaN as NULL, so under this kind NULL is a real value and not a missing
      // one.
      if (type == SQLITE_NULL) return CloudValue(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT) return std::nullopt;
      return CloudValue(static_cast<float>(sqlite3_column_double(row, column)));
    case Kind::Bytes: {
      // NULL is accepted here because an empty vector may have a null data pointer, which SQLite
      // binds as NULL. A zero-length blob also comes back as a null pointer, so both read as an
      // empty vector.
      if (type != SQLITE_BLOB && type != SQLITE_NULL) return std::nullopt;
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, column));
      return CloudValue(bytes ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>{});
    }
  }
  return std::nullopt;  // a kind of a later build
}

int BindValue(StatementUse& use, int index, const CloudValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return use.BindText(index, *text);
  if (const auto* real = std::get_if<float>(&value)) {
    return std::isnan(*real) ? use.BindNull(index) : use.BindDouble(index, *real);
  }
  const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
  // SQLITE_STATIC makes SQLite use the vector's memory without copying it, so the value must stay
  // alive and unchanged until the statement has been stepped. WriteValues meets this by stepping
  // while the caller's map still holds it.
  return sqlite3_bind_blob64(use.get(), index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

Kind KindOf(const CloudValue& value) {
  if (std::holds_alternative<std::string>(value)) return Kind::Text;
  return std::holds_alternative<float>(value) ? Kind::Float : Kind::Bytes;
}

// Between calls, db_ is either null or a connection that passed the check and has all six
// statements prepared. Public requests go through Attempt, which relies on this and is the one
// place that handles damage after Start.
class SqliteCloudStore final : public CloudStore {
 public:
  explicit SqliteCloudStore(std::string path) : path_(std::move(path)) {}
  ~SqliteCloudStore() override { Close(true); }

  // Opens the file; a damaged one is moved aside once and a fresh one made.
  bool Start(std::string* problem) {
    int code = Open();
    if (IsDamage(code)) {
      const std::string reason = lastError_;
      Close(false);
      if (!MoveAside(reason)) return Fail(problem, "the damaged file could not be moved aside");
      code = Open();
    }
    // A fresh file that fails too ends the start, so at most one file is moved aside per start.
    if (code != SQLITE_OK) return Fail(problem, lastError_);
    return true;
  }

  std::optional<CloudValues> Values(const std::string& account) override {
    CloudValues values;
    const int code = Attempt("read the cloud values", [&] {
      values.clear();
      StatementUse use(selectValues_);
      use.BindText(1, account);
      int step;
      while ((step = use.Step()) == SQLITE_ROW) {
        // The cast may produce a number that Kind does not name. ColumnValue then returns no value
        // and only that key is left out of the result.
        const auto kind = static_cast<Kind>(sqlite3_column_int(use.get(), 1));
        if (std::optional<CloudValue> value = ColumnValue(use.get(), kind)) values.emplace(ColumnText(use, 0), *value);
      }
      return step;
    });
    // A failure after some rows drops the partial map: no result means the read failed, while an
    // empty map means the account has no readable values.
    if (!IsSuccess(code)) return std::nullopt;
    return values;
  }

  // All values arrive in one commit or none do, and stored keys that are not in the map stay as
  // they are. Transaction runs inside Attempt, so its rollback is over before Attempt may close a
  // damaged file.
  bool Push(const std::string& account, const CloudValues& values) override {
    return IsSuccess(
        Attempt("push the cloud values", [&] { return Transaction([&] { return WriteValues(account, values); }); }));
  }

  std::optional<std::map<std::string, double>> Progress(const std::string& account) override {
    std::map<std::string, double> progress;
    const int code = Attempt("read the achievements", [&] {
      progress.clear();
      StatementUse use(selectProgress_);
      use.BindText(1, account);
      int step;
      while ((step = use.Step()) == SQLITE_ROW) progress[ColumnText(use, 0)] = sqlite3_column_double(use.get(), 1);
      return step;
    });
    if (!IsSuccess(code)) return std::nullopt;
    return progress;
  }

  bool ReportProgress(const std::string& account, const std::string& key, double percent) override {
    // std::clamp would let a NaN through, and SQLite would bind it as NULL, which the NOT NULL
    // column refuses. A NaN therefore counts as 0, as does -5.
    const double kept = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, kFullPercent);
    return IsSuccess(Attempt("keep the achievement " + key, [&] {
      StatementUse use(raiseProgress_);
      use.BindText(1, account);
      use.BindText(2, key);
      use.BindDouble(3, kept);
      return use.Step();
    }));
  }

  bool ReportScore(const std::string& account, const std::string& board, std::int64_t score) override {
    return IsSuccess(Attempt("keep the score on " + board, [&] {
      StatementUse use(raiseScore_);
      use.BindText(1, account);
      use.BindText(2, board);
      use.BindInt(3, score);
      return use.Step();
    }));
  }

  std::optional<Standing> StandingOn(const std::string& account, const std::string& board) override {
    Standing standing;
    const int code = Attempt("read the standing on " + board, [&] {
      standing = {};
      StatementUse use(standing_);
      use.BindText(1, account);
      use.BindText(2, board);
      const int step = use.Step();
      if (step != SQLITE_ROW) return step;
      // NULL means the account has no score on this board: best and rank keep their defaults,
      // while the number of players is still filled in.
      if (sqlite3_column_type(use.get(), 0) != SQLITE_NULL) {
        standing.best = sqlite3_column_int64(use.get(), 0);
        standing.rank = sqlite3_column_int(use.get(), 1) + 1;
      }
      standing.players = sqlite3_column_int(use.get(), 2);
      return SQLITE_DONE;
    });
    if (!IsSuccess(code)) return std::nullopt;
    return standing;
  }

 private:
  // The length comes from SQLite and not from a terminator, so text with embedded zero bytes stays
  // whole. A NULL column gives an empty string.
  static std::string ColumnText(StatementUse& use, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(use.get(), column)));
  }

  int WriteValues(const std::string& account, const CloudValues& values) {
    int code = SQLITE_OK;
    for (const auto& [key, value] : values) {
      StatementUse use(replaceValue_);
      use.BindText(1, account);
      use.BindText(2, key);
      use.BindInt(3, static_cast<int>(KindOf(value)));
      BindValue(use, 4, value);
      code = use.Step();
      // Stopping at the first failure hands its code to Transaction, which then undoes the rows
      // already written. An empty map returns SQLITE_OK and commits nothing.
      if (!IsSuccess(code)) break;
    }
    return code;
  }

  template <class Body>
  int Transaction(Body body) {
    // IMMEDIATE takes the write lock at the start, so waiting for the other game happens here,
    // before the body has written anything.
    int code = Execute(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) code = body();
    if (IsSuccess(code)) code = Execute(db_, "COMMIT");
    if (!IsSuccess(code)) {
      // The text is copied before the rollback, because the next statement on the connection
      // replaces it.
      lastError_ = sqlite3_errmsg(db_);
      // Autocommit is on when BEGIN failed or when SQLite has already rolled back by itself, as it
      // can on a full disk. A ROLLBACK would then be an error.
      if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
    }
    return code;
  }

  // Runs one request; damage found on the way moves the file aside and starts a fresh
  // one, and the request is answered as failed (what it asked for went with the file).
  template <class Operation>
  int Attempt(const std::string& what, Operation operation) {
    // db_ is null here once a reopening has failed, and from then on each request fails without
    // touching the file.
    if (!db_) return SQLITE_MISUSE;
    const int code = operation();
    if (IsSuccess(code)) return code;
    const std::string reason = db_ ? sqlite3_errmsg(db_) : lastError_;
    Debug::LogWarning("Cloud store could not " + what + ": " + reason);
    if (IsDamage(code)) {
      // The connection is closed before the rename so that it no longer holds the file. If the
      // move or the reopening fails, db_ stays null.
      Close(false);
      if (MoveAside(reason)) Open();
    }
    return code;
  }

  int Open() {
    lastError_.clear();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code == SQLITE_OK) {
      sqlite3_busy_timeout(db_, kBusyTimeoutMs);
      code = Execute(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    }
    // The check comes before the schema, so no tables are added to a file found damaged.
    if (code == SQLITE_OK) code = QuickCheck();
    if (code == SQLITE_OK) code = Execute(db_, kSchema);
    if (code == SQLITE_OK) code = Prepare();
    if (code != SQLITE_OK) {
      // QuickCheck leaves its own verdict in lastError_, which SQLite's message would not contain.
      // sqlite3_open_v2 can fail with or without a handle, hence the two sources.
      if (lastError_.empty()) lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
      Close(false);
    }
    return code;
  }

  int QuickCheck() {
    Statement check;
    int code = check.Prepare(db_, "PRAGMA quick_check(1)");
    if (code != SQLITE_OK) return code;
    StatementUse use(check);
    code = use.Step();
    if (code != SQLITE_ROW) return code;
    const std::string verdict = ColumnText(use, 0);
    if (verdict == "ok") return SQLITE_OK;
    lastError_ = "integrity check: " + verdict;
    return SQLITE_CORRUPT;
  }

  // Tables of the same names that do not fit make the file someone else's: damage.
  int Prepare() {
    const std::pair<Statement*, const char*> statements[] = {
        {&selectValues_, kSelectValues},   {&replaceValue_, kReplaceValue}, {&selectProgress_, kSelectProgress},
        {&raiseProgress_, kRaiseProgress}, {&raiseScore_, kRaiseScore},     {&standing_, kStanding}};
    for (const auto& [statement, sql] : statements) {
      if (const int code = statement->Prepare(db_, sql); code != SQLITE_OK) {
        // With the schema already run, SQLITE_ERROR here means a table lacks a column, such as
        // achievements without percent. Other codes, such as a busy file, pass unchanged so that a
        // sound file is not moved aside.
        return (code & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : code;
      }
    }
    return SQLITE_OK;
  }

  // A damaged file is closed without a checkpoint, so it is kept exactly as found.
  void Close(bool checkpoint) {
    // Statements go first: sqlite3_close_v2 keeps a connection alive while any statement on it is
    // unfinalized, and the file would stay open.
    for (Statement* statement :
         {&selectValues_, &replaceValue_, &selectProgress_, &raiseProgress_, &raiseScore_, &standing_}) {
      statement->Finalize();
    }
    if (!db_) return;
    // Otherwise closing the last connection would write the WAL into the file and delete it, and
    // MoveDamagedAside would have no journal to keep.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  bool MoveAside(const std::string& reason) {
    return sqlite_store::MoveDamagedAside(path_, "Cloud store", reason, "starting an empty cloud");
  }

  bool Fail(std::string* problem, const std::string& reason) {
    if (problem) *problem = reason;
    return false;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  std::string lastError_;
  Statement selectValues_;
  Statement replaceValue_;
  Statement selectProgress_;
  Statement raiseProgress_;
  Statement raiseScore_;
  Statement standing_;
};

}  // namespace

// Returns null on failure, with the reason in `problem` unless that is null. A folder that already
// exists is no error.
std::unique_ptr<CloudStore> OpenCloudStore(const std::string& cloudDir, std::string* problem) {
  std::error_code error;
  fs::create_directories(cloudDir, error);
  if (error) {
    if (problem) *problem = "the cloud folder cannot be made: " + error.message();
    return nullptr;
  }
  auto store = std::make_unique<SqliteCloudStore>((fs::path(cloudDir) / kCloudFileName).string());
  if (!store->Start(problem)) return nullptr;
  return store;
}

}  // namespace platform::local
