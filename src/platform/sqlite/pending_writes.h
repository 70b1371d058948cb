// The settings writes that are not in the file yet: those of an open batch, and those
// that could not be written (the file locked by another program, a full disk, a store
// that can only be read). Reads look here first, so the game sees its own writes
// whatever the file holds. One entry per key (the last write wins) and one flag for a
// wipe of every key before them, so waiting writes never grow past the keys in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace platform::sqlite_store {

// The type a key holds. Stored in the file: never renumber.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// One stored value as SQLite keeps it: the type code and the value's storage class
// (a float NaN is kept as NULL).
struct StoredValue {
  ValueType type = ValueType::Int;
  std::variant<std::monostate, std::int64_t, double, std::string> value;
};

class PendingWrites {
 public:
  // What the pending writes say about a key.
  enum class Verdict { Unknown, Deleted, Set };

  void Set(std::string_view key, StoredValue value) { entries_.insert_or_assign(std::string(key), std::move(value)); }
  void Delete(std::string_view key) { entries_.insert_or_assign(std::string(key), std::nullopt); }
  void DeleteAll() {
    entries_.clear();
    wipe_ = true;
  }

  Verdict Find(std::string_view key, const StoredValue** value) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return wipe_ ? Verdict::Deleted : Verdict::Unknown;
    if (!it->second) return Verdict::Deleted;
    *value = &*it->second;
    return Verdict::Set;
  }

  bool empty() const { return entries_.empty() && !wipe_; }
  // Writes waiting, a wipe counting as one.
  std::size_t size() const { return entries_.size() + (wipe_ ? 1 : 0); }
  bool wipes() const { return wipe_; }
  // Key to value; no value: the key is deleted.
  const std::map<std::string, std::optional<StoredValue>, std::less<>>& entries() const { return entries_; }
  void Clear() {
    entries_.clear();
    wipe_ = false;
  }

 private:
  std::map<std::string, std::optional<StoredValue>, std::less<>> entries_;
  bool wipe_ = false;
};

}  // namespace platform::sqlite_store
