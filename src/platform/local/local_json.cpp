#include "platform/local/local_json.h"

#include <algorithm>
#include <set>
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
    if (static_cast<std::size_t>(depth) + (Opens(event) ? 1 : 0) > maxDepth_) {
      return Refuse("nested deeper than " + std::to_string(maxDepth_) + " levels");
    }
    if (event == json::parse_event_t::object_start) keys_.emplace_back();
    if (event == json::parse_event_t::object_end && !keys_.empty()) keys_.pop_back();
    if (event == json::parse_event_t::key && !keys_.empty() && !keys_.back().insert(parsed.get<std::string>()).second) {
      return Refuse("key \"" + parsed.get<std::string>() + "\" given twice");
    }
    return true;
  }

 private:
  bool Refuse(const std::string& what) {
    if (problem_.empty()) problem_ = what;
    return false;
  }

  std::size_t maxDepth_;
  std::string& problem_;
  std::vector<std::set<std::string>> keys_;
};

std::string Field(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

}  // namespace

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
  if (!value_.is_object()) Fail("", "is not an object");
}

bool StrictObject::Has(std::string_view key) { return value_.is_object() && value_.contains(key); }

void StrictObject::Fail(std::string_view key, std::string_view what) {
  if (problem_.empty())
    problem_ = (key.empty() && place_.empty() ? "(file)" : Field(place_, key)) + ": " + std::string(what);
}

const json* StrictObject::Find(std::string_view key, json::value_t type, std::string_view typeName) {
  read_.emplace_back(key);
  if (!value_.is_object()) return nullptr;
  const auto it = value_.find(key);
  if (it == value_.end()) {
    Fail(key, "missing");
    return nullptr;
  }
  const bool integral = type == json::value_t::number_integer && it->is_number_integer();
  if (it->type() != type && !integral) {
    Fail(key, "is not " + std::string(typeName));
    return nullptr;
  }
  return &*it;
}

std::string StrictObject::Text(std::string_view key, std::size_t minLength, std::size_t maxLength) {
  const json* found = Find(key, json::value_t::string, "a text");
  if (!found) return {};
  const auto& text = found->get_ref<const std::string&>();
  if (text.size() < minLength || text.size() > maxLength) {
    Fail(key, "must be " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " bytes long");
    return {};
  }
  return text;
}

std::int64_t StrictObject::Int(std::string_view key, std::int64_t min, std::int64_t max) {
  const json* found = Find(key, json::value_t::number_integer, "a whole number");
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

bool StrictObject::Bool(std::string_view key) {
  const json* found = Find(key, json::value_t::boolean, "true or false");
  return found && found->get<bool>();
}

const json& StrictObject::Member(std::string_view key) {
  static const json kNull;
  read_.emplace_back(key);
  if (!Has(key)) {
    Fail(key, "missing");
    return kNull;
  }
  return value_.at(key);
}

std::vector<StrictObject> StrictObject::List(std::string_view key, std::size_t minCount, std::size_t maxCount) {
  std::vector<StrictObject> entries;
  const json* found = Find(key, json::value_t::array, "a list");
  if (!found) return entries;
  if (found->size() < minCount || found->size() > maxCount) {
    Fail(key, "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries");
    return entries;
  }
  for (std::size_t i = 0; i < found->size(); ++i) {
    entries.emplace_back((*found)[i], Field(place_, key) + "[" + std::to_string(i) + "]", problem_);
  }
  return entries;
}

void StrictObject::Finish() {
  if (!value_.is_object()) return;
  for (const auto& [key, unused] : value_.items()) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) Fail(key, "unknown key");
  }
}

}  // namespace platform::local
