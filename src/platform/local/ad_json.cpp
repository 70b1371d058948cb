/*
 * Parses a size-limited JSON file and then picks checked fields out of it, keeping one error for
 * the whole reader. Parse comes first and hands out no tree once something has failed; the field
 * readers then work on objects of that tree. A bad field does not stop them: they record it
 * through Fail and return a usable value, so the caller can read on and check failed() once.
 */
#include "platform/local/ad_json.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/file_kind.h"
#include "platform/json_text.h"
#include "platform/storage.h"

using nlohmann::json;

namespace platform::local {
namespace {

bool Opens(json::parse_event_t event) {
  return event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
}

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
// count as control characters.
bool Printable(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#ff8000" gives 255/255, 128/255 and 0/255, so about 1, 0.5 and 0, with alpha 1. Pair i starts
// at text[1 + 2 * i], past the "#".
std::optional<Color> ParseColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], 1};
}

}  // namespace

std::string JoinPlace(std::string_view place, std::string_view key) {
  return place.empty() ? std::string(key) : std::string(place) + "." + std::string(key);
}

// error_ is written once, so later failures that follow from the first cannot hide it.
void AdJsonReader::Fail(std::string_view place, std::string_view problem) {
  if (!failed()) error_ = fileName_ + ": " + std::string(place) + ": " + std::string(problem);
}

std::optional<json> AdJsonReader::Parse(const std::string& path, std::size_t maxBytes, std::size_t maxDepth) {
  if (std::string kind = NotARegularFile(path); !kind.empty()) {
    Fail("(file)", kind);
    return std::nullopt;
  }
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, maxBytes, &reason);
  if (!bytes) {
    Fail("(file)", reason);
    return std::nullopt;
  }
  std::vector<std::set<std::string>> keys;
  auto guard = [&](int depth, json::parse_event_t event, json& parsed) {
    // An opening bracket counts as the level it starts. With a limit of 4, the fourth nested
    // object opens at depth 3 and passes; a fifth opens at depth 4, makes 5 and is refused.
    if (static_cast<std::size_t>(depth) + (Opens(event) ? 1 : 0) > maxDepth) {
      Fail("(file)", "nested deeper than " + std::to_string(maxDepth) + " levels");
      return false;
    }
    // One key set per open object, so the same key in sibling or nested objects is no duplicate.
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    if (event == json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second) {
      Fail(parsed.get<std::string>(), "key given twice");
      return false;
    }
    return true;
  };
  JsonFailure failure;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::optional<json> parsed = ParseJsonText(text, guard, failure);
  if (!parsed) Fail("(file)", failure.problem + " near byte " + std::to_string(failure.byte));
  // A guard that returns false discards a value without making the parse itself fail, so the
  // recorded error has to be checked as well.
  if (failed()) return std::nullopt;
  return parsed;
}

bool AdJsonReader::IsObject(const json& value, std::string_view place) {
  if (value.is_object()) return true;
  Fail(place.empty() ? "(root)" : place, "must be an object");
  return false;
}

// The pointer leads into `object` and lasts no longer than it does.
const json* AdJsonReader::Field(const json& object, std::string_view place, std::string_view key) {
  const auto it = object.find(key);
  if (it != object.end()) return &*it;
  Fail(JoinPlace(place, key), "is missing");
  return nullptr;
}

std::string AdJsonReader::Text(const json& object, std::string_view place, std::string_view key,
                               std::size_t maxLength) {
  const json* field = Field(object, place, key);
  if (!field) return {};
  const std::string* text = field->get_ptr<const std::string*>();
  if (!text || text->empty() || text->size() > maxLength || !Printable(*text)) {
    Fail(JoinPlace(place, key), "must be a text of 1 to " + std::to_string(maxLength) + " bytes without control characters");
    return {};
  }
  return *text;
}

double AdJsonReader::Number(const json& object, std::string_view place, std::string_view key, double min, double max) {
  const json* field = Field(object, place, key);
  if (!field) return min;
  if (!field->is_number() || field->get<double>() < min || field->get<double>() > max) {
    // json prints a bound as 0.5, where std::to_string would give 0.500000.
    Fail(JoinPlace(place, key), "must be a number between " + json(min).dump() + " and " + json(max).dump());
    return min;
  }
  return field->get<double>();
}

Color AdJsonReader::Colour(const json& object, std::string_view place, std::string_view key) {
  const json* field = Field(object, place, key);
  if (!field) return Color{0, 0, 0, 1};
  const std::string* text = field->get_ptr<const std::string*>();
  // A value that is not a string gives a null `text` and so ends in the same message as a
  // malformed colour.
  const std::optional<Color> colour = text ? ParseColour(*text) : std::nullopt;
  if (!colour) Fail(JoinPlace(place, key), "must be a colour \"#rrggbb\"");
  return colour.value_or(Color{0, 0, 0, 1});
}

void AdJsonReader::OnlyKeys(const json& object, std::string_view place, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail(JoinPlace(place, key), "is not a known key");
  }
}

}  // namespace platform::local
