// Small helpers over SQLite's C interface for the settings backend: a prepared
// statement owned by its user, one use of it that always resets it, and a statement run
// for its effect only.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace platform::sqlite_store {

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
  int BindDouble(int index, double value) { return sqlite3_bind_double(statement_, index, value); }
  int BindNull(int index) { return sqlite3_bind_null(statement_, index); }
  int Step() { return sqlite3_step(statement_); }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// Runs one statement that returns no rows the caller needs.
inline int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace platform::sqlite_store
