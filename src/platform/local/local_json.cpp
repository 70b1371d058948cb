/*
 * Reads a JSON file under size and depth limits, then hands out its fields with type and range
 * checks. ReadJsonFile gives the parsed tree; a StrictObject is laid over its root, and Object and
 * List lay further ones over nested parts, with references to the tree and to one shared problem
 * text, both of which must outlive them. Reads go on after a problem with neutral values, so a
 * caller can read straight through, call Finish on each object and test failed() once at the end.
 */
#include "platform/local/local_json.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>

#include "platform/file_kind.h"
#include "platform/json_text.h"
#include "platform/storage.h"

namespace platform::local {
namespace {

using nlohmann::json;

bool Opens(json::parse_event_t event) {
  return event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
}

// Depth and duplicate keys, checked while parsing: the tree would silently keep the
// last of two equal keys.
class StructureGuard {
 public:
  StructureGuard(std::size_t maxDepth, std::string& problem) : maxDepth_(maxDepth), problem_(problem) {}

  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    // An opening event comes with the depth outside its bracket, so one is added: with a limit of
    // 2, the list in {"a":{"b":[]}} opens at depth 2, counts as 3 and is refused.
    if (static_cast<std::size_t>(depth) + (Opens(event) ? 1 : 0) > maxDepth_) {
      return Refuse("nested deeper than " + std::to_string(maxDepth_) + " levels");
    }
    // One key set for each open object, so equal keys in neighbouring or nested objects do not
    // clash.
    if (event == json::parse_event_t::object_start) keys_.emplace_back();
    if (event == json::parse_event_t::object_end && !keys_.empty()) keys_.pop_back();
    if (event == json::parse_event_t::key && !keys_.empty() && !keys_.back().insert(parsed.get<std::string>()).second) {
      return Refuse("key \"" + parsed.get<std::string>() + "\" given twice");
    }
    return true;
  }

 private:
  // False only makes the parser drop the value and read on, so ReadJsonFile must look at the
  // problem text after parsing.
  bool Refuse(const std::string& what) {
    if (problem_.empty()) problem_ = what;
    return false;
  }

  std::size_t maxDepth_;
  // A reference, so what a copy of the guard finds still reaches the caller's text.
  std::string& problem_;
  std::vector<std::set<std::string>> keys_;
};

// "ads" and "load" give "ads.load"; an empty place is the file's root, an empty key the object
// itself.
std::string Field(const std::string& place, std::string_view key) {
  if (place.empty()) return std::string(key);
  return key.empty() ? place : place + "." + std::string(key);
}

// A stream prints 0.3 as "0.3", where std::to_string would give "0.300000".
std::string Decimal(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseColour(std::string_view text) {
  // The length is checked first because the loop reads up to index 6 without further tests.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "#ff8000" the pairs are 255, 128 and 0, giving 1, about 0.502 and 0.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], 1};
}

std::string QuotedList(std::initializer_list<std::string_view> words) {
  std::string list;
  for (const std::string_view word : words) list += (list.empty() ? "\"" : ", \"") + std::string(word) + "\"";
  return list;
}

}  // namespace

// Stops at the first step that fails: the kind of file, the read within maxBytes, the syntax, then
// depth and duplicate keys. `problem` is left untouched on success.
std::optional<json> ReadJsonFile(const std::string& path, std::size_t maxBytes, std::size_t maxDepth,
                                 std::string& problem) {
  if (std::string kind = NotARegularFile(path); !kind.empty()) {
    problem = "(file): " + kind;
    return std::nullopt;
  }
  std::string error;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, maxBytes, &error);
  if (!bytes) {
    problem = "(file): " + (error.empty() ? "cannot be read" : error);
    return std::nullopt;
  }
  std::string guardProblem;
  JsonFailure failure;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::optional<json> parsed = ParseJsonText(text, StructureGuard(maxDepth, guardProblem), failure);
  if (!parsed) {
    problem = "(file): " + failure.problem + " at line " + std::to_string(failure.line);
    return std::nullopt;
  }
  if (!guardProblem.empty()) {
    problem = "(file): " + guardProblem;
    return std::nullopt;
  }
  return parsed;
}

StrictObject::StrictObject(const json& value, std::string place, std::string& problem)
    : value_(value), place_(std::move(place)), problem_(problem) {
  // Later reads on a value that is no object give neutral values, and this problem stays the one
  // reported.
  if (!value_.is_object()) Fail("", "is not an object");
}

bool StrictObject::Has(std::string_view key) { return value_.is_object() && value_.contains(key); }

void StrictObject::Fail(std::string_view key, std::string_view what) {
  if (problem_.empty())
    problem_ = (key.empty() && place_.empty() ? "(file)" : Field(place_, key)) + ": " + std::string(what);
}

const json* StrictObject::Find(std::string_view key, bool (json::*isType)() const noexcept, std::string_view typeName) {
  // Noted before the checks, so a field of the wrong type still counts as known in Finish.
  read_.emplace_back(key);
  if (!value_.is_object()) return nullptr;
  const auto it = value_.find(key);
  if (it == value_.end()) {
    Fail(key, "missing");
    return nullptr;
  }
  if (!((*it).*isType)()) {
    Fail(key, "is not " + std::string(typeName));
    return nullptr;
  }
  return &*it;
}

std::string StrictObject::Text(std::string_view key, std::size_t minLength, std::size_t maxLength) {
  const json* found = Find(key, &json::is_string, "a text");
  if (!found) return {};
  const auto& text = found->get_ref<const std::string&>();
  // size() counts bytes, so a letter such as é, two bytes in UTF-8, counts twice.
  if (text.size() < minLength || text.size() > maxLength) {
    Fail(key, "must be " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " bytes long");
    return {};
  }
  return text;
}

std::string StrictObject::PrintableText(std::string_view key, std::size_t minLength, std::size_t maxLength) {
  std::string text = Text(key, minLength, maxLength);
  // Without the cast, the bytes of non-ASCII letters (0x80 and above) would be negative where char
  // is signed, and be refused as control characters.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    Fail(key, "must not hold control characters");
    return {};
  }
  return text;
}

std::int64_t StrictObject::Int(std::string_view key, std::int64_t min, std::int64_t max) {
  // The parser types a number by how it is written, so 3.0 is refused here although its value is
  // whole.
  const json* found = Find(key, &json::is_number_integer, "a whole number");
  if (!found) return min;
  const bool negative = found->is_number_integer() && found->get<std::int64_t>() < 0;
  if (!negative && found->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    Fail(key, "must be at most " + std::to_string(max));
    return min;
  }
  const std::int64_t number = found->get<std::int64_t>();
  if (number < min || number > max) {
    Fail(key, "must be " + std::to_string(min) + " to " + std::to_string(max));
    return min;
  }
  return number;
}

double StrictObject::Number(std::string_view key, double min, double max) {
  const json* found = Find(key, &json::is_number, "a number");
  if (!found) return min;
  const double number = found->get<double>();
  if (number < min || number > max) {
    Fail(key, "must be " + Decimal(min) + " to " + Decimal(max));
    return min;
  }
  return number;
}

bool StrictObject::Bool(std::string_view key) {
  const json* found = Find(key, &json::is_boolean, "true or false");
  return found && found->get<bool>();
}

Color StrictObject::Colour(std::string_view key) {
  constexpr std::string_view kForm = "a colour \"#rrggbb\"";
  const json* found = Find(key, &json::is_string, kForm);
  const std::optional<Color> colour = found ? ParseColour(found->get_ref<const std::string&>()) : std::nullopt;
  // When no text was found, Find has already given the problem.
  if (found && !colour) Fail(key, "is not " + std::string(kForm));
  return colour.value_or(Color::black());
}

std::optional<std::string_view> StrictObject::OptionalWord(std::string_view key,
                                                           std::initializer_list<std::string_view> words) {
  // Has does not note the key as read; for a key that is present, Member does.
  if (!Has(key)) return std::nullopt;
  const json& value = Member(key);
  for (const std::string_view word : words) {
    if (value.is_string() && value.get_ref<const std::string&>() == word) return word;
  }
  Fail(key, "must be " + QuotedList(words));
  return std::nullopt;
}

const json& StrictObject::Member(std::string_view key) {
  // Static, so the reference returned for an absent key outlives the call.
  static const json kNull;
  read_.emplace_back(key);
  if (!Has(key)) {
    Fail(key, "missing");
    return kNull;
  }
  return value_.at(key);
}

// For an absent key the null member also fails the new reader's object test, but "missing" was
// noted first and stays.
StrictObject StrictObject::Object(std::string_view key) { return StrictObject(Member(key), Field(place_, key), problem_); }

std::vector<StrictObject> StrictObject::List(std::string_view key, std::size_t minCount, std::size_t maxCount) {
  std::vector<StrictObject> entries;
  const json* found = Find(key, &json::is_array, "a list");
  if (!found) return entries;
  if (found->size() < minCount || found->size() > maxCount) {
    Fail(key, "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries");
    return entries;
  }
  for (std::size_t i = 0; i < found->size(); ++i) {
    // The third entry of "achievements" is named "achievements[2]"; an entry that is no object is
    // refused by its own constructor.
    entries.emplace_back((*found)[i], Field(place_, key) + "[" + std::to_string(i) + "]", problem_);
  }
  return entries;
}

// Must follow the last read, since a key not yet read counts as unknown. Nested objects are not
// looked into.
void StrictObject::Finish() {
  if (!value_.is_object()) return;
  for (const auto& [key, unused] : value_.items()) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) Fail(key, "unknown key");
  }
}

}  // namespace platform::local
