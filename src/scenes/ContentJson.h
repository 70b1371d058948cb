// A strict, bounded reader for content files (vehicles, tracks, modules, worlds, the
// HUD, bot tuning).
//
// Content files are outside input: the file size and nesting are bounded, duplicate
// keys are refused (a JSON tree would keep only the last), every field is required
// with its type and range, and keys that nobody read are refused by `Finish`, so a
// misspelt key never passes silently. The first problem wins and names the file and
// the field ("testtrack.json: segments[3].angle: must be between -80 and 80").
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"
#include "scenes/ContentLoad.h"

class ContentErrors {
 public:
  explicit ContentErrors(std::string file) : file_(std::move(file)) {}
  void Fail(std::string_view field, std::string_view problem);
  bool failed() const { return !message_.empty(); }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string message_;
};

// Parses the file, or records why it cannot be read (missing, too big, malformed,
// nested deeper than `maxDepth` objects and lists, a key given twice).
std::optional<nlohmann::json> ReadContentFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                              std::size_t maxDepth, ContentErrors& errors);

class ContentObject;

// One number of a section and the member of `T` it fills: a float, or a whole number
// for an int member, between `min` and `max`. A table of them reads a section's plain
// numbers in one call, with the same checks and messages as `Float` and `Int`.
template <class T>
class NumberField {
 public:
  constexpr NumberField(std::string_view key, float min, float max, float T::*member)
      : key_(key), min_(min), max_(max), member_(member) {}
  constexpr NumberField(std::string_view key, int min, int max, int T::*member)
      : key_(key), min_(min), max_(max), member_(member) {}

  void ReadInto(ContentObject& object, T& into) const;

 private:
  std::string_view key_;
  double min_, max_;  // holds every float and every int exactly
  std::variant<float T::*, int T::*> member_;
};

class ContentObject {
 public:
  ContentObject(const nlohmann::json& value, std::string path, ContentErrors& errors);

  float Float(std::string_view key, float min, float max);
  std::optional<float> OptionalFloat(std::string_view key, float min, float max);
  int Int(std::string_view key, int min, int max);
  // Each field in table order, as if read one by one with `Float` or `Int`.
  template <class T>
  void ReadNumbers(T& into, std::span<const NumberField<std::type_identity_t<T>>> fields);
  bool Bool(std::string_view key);
  // Any text of `minLength` to `maxLength` bytes without control characters.
  std::string Text(std::string_view key, std::size_t minLength, std::size_t maxLength);
  // Lower-case letters, digits and '_' (1 to 40 bytes).
  std::string Identifier(std::string_view key);
  // Letters of either case, digits and '_' (1 to 40 bytes): object names of the scene contract.
  std::string Name(std::string_view key);
  std::optional<std::string> OptionalName(std::string_view key);
  // "#rrggbb"
  platform::Color Colour(std::string_view key);
  // [x, y, z], each between -limit and limit.
  platform::Vec3 Vector(std::string_view key, float limit);
  // One of the names of `names` (entries with a `value` and a `name`), read as its value.
  template <class Entry>
  auto Enum(std::string_view key, std::span<const Entry> names) -> decltype(names.front().value);
  ContentObject Object(std::string_view key);
  // Nothing when the key is absent; an object when it is there (or a failure if it is not one).
  std::optional<ContentObject> OptionalObject(std::string_view key);
  std::vector<ContentObject> List(std::string_view key, std::size_t minCount, std::size_t maxCount);
  bool Has(std::string_view key) const;
  void Require(bool condition, std::string_view key, std::string_view problem);
  // Refuses every key of this object that was never asked for.
  void Finish();
  bool failed() const { return errors_->failed(); }

 private:
  const nlohmann::json* Field(std::string_view key, bool (nlohmann::json::*isType)() const noexcept,
                              std::string_view typeName);
  std::string Join(std::string_view key) const;
  void FailAt(std::string_view key, std::string_view problem) { errors_->Fail(Join(key), problem); }
  std::string Word(std::string_view key, bool upperCase);
  // The index of the text's entry in `words`; 0 when it is none of them.
  std::size_t OneOf(std::string_view key, const std::vector<std::string_view>& words);

  const nlohmann::json* value_;
  std::string path_;
  ContentErrors* errors_;
  std::set<std::string, std::less<>> used_;
};

template <class T>
void NumberField<T>::ReadInto(ContentObject& object, T& into) const {
  if (const auto* real = std::get_if<float T::*>(&member_)) {
    into.**real = object.Float(key_, static_cast<float>(min_), static_cast<float>(max_));
  } else {
    into.*std::get<int T::*>(member_) = object.Int(key_, static_cast<int>(min_), static_cast<int>(max_));
  }
}

template <class T>
void ContentObject::ReadNumbers(T& into, std::span<const NumberField<std::type_identity_t<T>>> fields) {
  for (const NumberField<T>& field : fields) field.ReadInto(*this, into);
}

// A section of plain numbers and nothing else, read into `into`, or into a fresh `T`.
template <class T>
void ReadNumberSection(ContentObject section, T& into, std::span<const NumberField<std::type_identity_t<T>>> fields) {
  section.ReadNumbers(into, fields);
  section.Finish();
}

template <class T>
T ReadNumberSection(ContentObject section, std::span<const NumberField<std::type_identity_t<T>>> fields) {
  T into;
  ReadNumberSection(std::move(section), into, fields);
  return into;
}

template <class Entry>
auto ContentObject::Enum(std::string_view key, std::span<const Entry> names) -> decltype(names.front().value) {
  std::vector<std::string_view> words;
  for (const Entry& entry : names) words.push_back(entry.name);
  return names[OneOf(key, words)].value;
}

// Reads one content file: `read(root, value, errors)` fills the value from the file's
// root object, whose unread keys are refused afterwards. Any problem gives an empty
// value and the message.
template <class T, class Read>
ContentLoad<T> LoadContentFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::size_t maxDepth,
                               Read read) {
  ContentErrors errors(file.filename().string());
  ContentLoad<T> result;
  if (const std::optional<nlohmann::json> parsed = ReadContentFile(file, maxBytes, maxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    read(root, result.value, errors);
    root.Finish();
  }
  if (errors.failed()) return {T{}, errors.message()};
  return result;
}
