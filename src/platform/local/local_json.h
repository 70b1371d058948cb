// The strict reading of the local services' and the local ad network's JSON files (the
// account, the faults, the definitions, the house ads), which come from outside the
// game: a file is refused when it is too large, nested too deep, not valid JSON, gives
// a key twice, lacks a required field, holds a value of the wrong type or out of its
// bounds, or holds a key nobody reads. Problems are texts for the log; the first one
// found is kept. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace platform::local {

// The parsed file, or nothing with `problem` set ("(file): not valid JSON at line 3").
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::size_t maxBytes, std::size_t maxDepth,
                                           std::string& problem);

// One JSON object read field by field. Every read notes the key as known; `Finish`
// refuses the keys that were never read.
class StrictObject {
 public:
  // `place` names the object in problems ("achievements[2]"); empty for the file's root.
  StrictObject(const nlohmann::json& value, std::string place, std::string& problem);

  // A read that finds a problem gives a neutral value: an empty text, `min`, false, black.
  bool Has(std::string_view key);
  std::string Text(std::string_view key, std::size_t minLength, std::size_t maxLength);
  // A text without control characters, for one that is drawn or logged as it is.
  std::string PrintableText(std::string_view key, std::size_t minLength, std::size_t maxLength);
  std::int64_t Int(std::string_view key, std::int64_t min, std::int64_t max);
  // Any number, whole or not.
  double Number(std::string_view key, double min, double max);
  bool Bool(std::string_view key);
  // "#rrggbb", opaque; either case of hex digit.
  Color Colour(std::string_view key);
  // The one of `words` the key gives (a view of that entry of `words`); nothing when
  // the key is absent (no problem) or gives anything else (a problem listing the words).
  std::optional<std::string_view> OptionalWord(std::string_view key, std::initializer_list<std::string_view> words);
  // The member as it is, for a field of several shapes; null (after a problem) when absent.
  const nlohmann::json& Member(std::string_view key);
  // The object under `key`, named by its place ("ads.load"); its own `Finish` refuses
  // its unknown keys.
  StrictObject Object(std::string_view key);
  // A list of objects, with at least `minCount` and at most `maxCount` entries.
  std::vector<StrictObject> List(std::string_view key, std::size_t minCount, std::size_t maxCount);
  // Notes a key that another reader of the same file reads, so `Finish` lets it be.
  void Skip(std::string_view key) { read_.emplace_back(key); }
  void Finish();
  // Refuses the file with this problem about `key`.
  void Fail(std::string_view key, std::string_view what);
  bool failed() const { return !problem_.empty(); }

 private:
  const nlohmann::json* Find(std::string_view key, bool (nlohmann::json::*isType)() const noexcept,
                             std::string_view typeName);

  const nlohmann::json& value_;
  std::string place_;
  std::string& problem_;
  std::vector<std::string> read_;
};

}  // namespace platform::local
