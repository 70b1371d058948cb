/*
 * Turns a content file into a JSON tree and hands out its fields one checked read at a time.
 * ReadContentFile bounds and parses the text; a ContentObject then wraps the root, nested objects
 * and list entries get wrappers of their own, and Finish comes after the last read of each. The
 * wrappers share one ContentErrors, which keeps the first failure. From then on Field finds
 * nothing and the readers return fallback values, so calling code can run straight through and
 * check for failure once at the end. Wrappers point into the tree and at the errors, so both must
 * outlive them.
 */
#include "scenes/ContentJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/file_kind.h"
#include "platform/json_text.h"

using nlohmann::json;

namespace {

constexpr std::size_t kMaxIdentifierLength = 40;

// The stream's default format gives short numbers for messages: 0.1f prints as 0.1 and 5000 as
// 5000, where std::to_string would add six decimals.
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Static because a ContentObject keeps the address of its value; a local empty object would be
// gone by the first read.
const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}

std::string NameList(const std::vector<std::string_view>& words) {
  std::string list;
  for (const std::string_view word : words) list += (list.empty() ? "" : ", ") + std::string(word);
  return list;
}

bool Opens(json::parse_event_t event) {
  return event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
}

// Depth and duplicate keys, checked while parsing: the tree would silently keep the
// last of two equal keys.
class StructureGuard {
 public:
  StructureGuard(std::size_t maxDepth, ContentErrors& errors) : maxDepth_(maxDepth), errors_(errors) {}

  // `depth` counts the objects and lists already open; one that opens counts itself.
  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    // With a limit of 3, an object opening inside two others gives 2 + 1 and passes, while one
    // opening inside three gives 4 and fails.
    if (static_cast<std::size_t>(depth) + (Opens(event) ? 1 : 0) > maxDepth_) {
      errors_.Fail("(file)", "nested deeper than " + std::to_string(maxDepth_) + " levels");
      return false;
    }
    // One set of keys per open object, so the same key may appear in different objects, such as
    // the entries of a list, but not twice in one.
    if (event == json::parse_event_t::object_start) keys_.emplace_back();
    if (event == json::parse_event_t::object_end && !keys_.empty()) keys_.pop_back();
    if (event == json::parse_event_t::key && !keys_.empty() && !keys_.back().insert(parsed.get<std::string>()).second) {
      errors_.Fail(parsed.get<std::string>(), "key given twice");
      return false;
    }
    return true;
  }

 private:
  std::size_t maxDepth_;
  ContentErrors& errors_;
  std::vector<std::set<std::string>> keys_;
};

}  // namespace

void ContentErrors::Fail(std::string_view field, std::string_view problem) {
  // Later problems are dropped, as they may only follow from the first. The separators keep the
  // message from being empty, which failed() relies on.
  if (!failed()) message_ = file_ + ": " + std::string(field) + ": " + std::string(problem);
}

std::optional<json> ReadContentFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::size_t maxDepth,
                                    ContentErrors& errors) {
  if (std::string kind = platform::NotARegularFile(file.string()); !kind.empty()) {
    errors.Fail("(file)", kind);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.Fail("(file)", "cannot be opened");
    return std::nullopt;
  }
  // One byte past the limit tells a file that is too big, however big it is.
  std::string text(static_cast<std::size_t>(maxBytes) + 1, '\0');
  // A file shorter than the buffer leaves the stream in a failed state, which is the normal case
  // here; gcount, not the stream's state, tells how much was read.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    errors.Fail("(file)", "is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  StructureGuard guard(maxDepth, errors);
  platform::JsonFailure failure;
  // std::ref keeps a single guard with a single key stack, even where the parser copies its
  // callback.
  std::optional<json> parsed = platform::ParseJsonText(text, std::ref(guard), failure);
  // The guard reports through `errors`, so its more exact message stays and the parser's is used
  // only when the guard recorded nothing. For the same reason the next line asks `errors` even if
  // a tree came back.
  if (!parsed && !errors.failed()) errors.Fail("(file)", failure.problem + " near byte " + std::to_string(failure.byte));
  if (errors.failed()) return std::nullopt;
  return parsed;
}

// Stores the address of `value`, not a copy. A value that is not an object is recorded as a
// failure, yet the wrapper remains usable: its reads just find nothing.
ContentObject::ContentObject(const json& value, std::string path, ContentErrors& errors)
    : value_(&value), path_(std::move(path)), errors_(&errors) {
  if (!value.is_object()) errors_->Fail(path_.empty() ? "(root)" : path_, "must be an object");
}

float ContentObject::Float(std::string_view key, float min, float max) {
  const json* field = Field(key, &json::is_number, "a number");
  if (!field) return min;
  const double value = field->get<double>();
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused too.
  if (!(value >= min && value <= max)) {
    FailAt(key, "must be between " + Number(min) + " and " + Number(max) + " (is " + field->dump() + ")");
    return min;
  }
  return static_cast<float>(value);
}

std::optional<float> ContentObject::OptionalFloat(std::string_view key, float min, float max) {
  if (!Has(key)) {
    used_.emplace(key);
    return std::nullopt;
  }
  return Float(key, min, max);
}

int ContentObject::Int(std::string_view key, int min, int max) {
  // The test goes by how the number is written: 3 is accepted, 3.0 is a floating-point number to
  // the parser and is refused.
  const json* field = Field(key, &json::is_number_integer, "a whole number");
  if (!field) return min;
  const bool inRange = field->is_number_unsigned() ? field->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                                   : field->get<std::int64_t>() >= min && field->get<std::int64_t>() <= max;
  if (!inRange) {
    FailAt(key, "must be between " + std::to_string(min) + " and " + std::to_string(max) + " (is " + field->dump() + ")");
    return min;
  }
  return field->get<int>();
}

bool ContentObject::Bool(std::string_view key) {
  const json* field = Field(key, &json::is_boolean, "true or false");
  return field && field->get<bool>();
}

std::string ContentObject::Text(std::string_view key, std::size_t minLength, std::size_t maxLength) {
  const json* field = Field(key, &json::is_string, "a text");
  if (!field) return {};
  const auto& text = field->get_ref<const std::string&>();
  // Lengths count bytes, so a UTF-8 letter such as é uses up two.
  if (text.size() < minLength || text.size() > maxLength) {
    FailAt(key, "must be " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " bytes long");
    return {};
  }
  for (const char c : text) {
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
    // accented letters would pass for control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      FailAt(key, "must not hold control characters");
      return {};
    }
  }
  return text;
}

// Does not mark the key as asked for: one that is only tested here and not read is still refused
// by Finish.
bool ContentObject::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

std::string ContentObject::Identifier(std::string_view key) { return Word(key, false); }

std::string ContentObject::Name(std::string_view key) { return Word(key, true); }

std::optional<std::string> ContentObject::OptionalName(std::string_view key) {
  if (!value_->is_object() || !value_->contains(key)) {
    used_.emplace(key);
    return std::nullopt;
  }
  return Name(key);
}

// Shared by Identifier and Name, which differ only in whether capitals are allowed. One bad
// character, an empty text or more than 40 bytes refuses the whole word.
std::string ContentObject::Word(std::string_view key, bool upperCase) {
  const json* field = Field(key, &json::is_string, "a text");
  if (!field) return {};
  const auto& text = field->get_ref<const std::string&>();
  bool valid = !text.empty() && text.size() <= kMaxIdentifierLength;
  for (const char c : text) {
    valid = valid && ((c >= 'a' && c <= 'z') || (upperCase && c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  }
  if (!valid) {
    FailAt(key, "must be 1 to " + std::to_string(kMaxIdentifierLength) + (upperCase ? " of a-z, A-Z" : " of a-z") +
                    ", 0-9 and _");
    return {};
  }
  return text;
}

platform::Color ContentObject::Colour(std::string_view key) {
  const json* field = Field(key, &json::is_string, "a colour written #rrggbb");
  if (!field) return {};
  const auto& text = field->get_ref<const std::string&>();
  // Gives the digit's value as its position in the string, or npos for anything else, capitals
  // included.
  const auto hex = [](char c) { return std::string_view("0123456789abcdef").find(c); };
  std::array<float, 3> rgb{};
  bool valid = text.size() == 7 && text[0] == '#';
  // `valid` is tested first, so a text of the wrong length is not indexed. For "#ff8000" the pairs
  // give 255, 128 and 0, hence 1, about 0.502 and 0.
  for (std::size_t i = 0; valid && i < 3; ++i) {
    const auto high = hex(text[1 + 2 * i]), low = hex(text[2 + 2 * i]);
    valid = high != std::string_view::npos && low != std::string_view::npos;
    rgb[i] = valid ? static_cast<float>(high * 16 + low) / 255.0f : 0;
  }
  if (!valid) FailAt(key, "must be a colour written #rrggbb (lower case)");
  return {rgb[0], rgb[1], rgb[2], 1};
}

platform::Vec3 ContentObject::Vector(std::string_view key, float limit) {
  const json* field = Field(key, &json::is_array, "a list of 3 numbers");
  if (!field) return {};
  if (field->size() != 3) {
    FailAt(key, "must be a list of 3 numbers");
    return {};
  }
  std::array<float, 3> xyz{};
  for (std::size_t i = 0; i < 3; ++i) {
    const json& component = (*field)[i];
    // The type is tested before get, which would throw on a component that is not a number.
    if (!component.is_number() || !(std::fabs(component.get<double>()) <= limit)) {
      FailAt(key, "must be a list of 3 numbers between -" + Number(limit) + " and " + Number(limit));
      return {};
    }
    xyz[i] = component.get<float>();
  }
  return {xyz[0], xyz[1], xyz[2]};
}

// Returns 0 on failure too, because Enum uses the result as an index straight away; its table must
// therefore have at least one entry.
std::size_t ContentObject::OneOf(std::string_view key, const std::vector<std::string_view>& words) {
  const json* field = Field(key, &json::is_string, "a text");
  if (!field) return 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == field->get_ref<const std::string&>()) return i;
  }
  FailAt(key, "must be one of " + NameList(words));
  return 0;
}

ContentObject ContentObject::Object(std::string_view key) {
  const json* field = Field(key, &json::is_object, "an object");
  // A missing or wrong field yields a wrapper round the empty object, so the caller can read on
  // without a check; the failure is already recorded by Field.
  return ContentObject(field ? *field : EmptyObject(), Join(key), *errors_);
}

std::optional<ContentObject> ContentObject::OptionalObject(std::string_view key) {
  if (!value_->is_object() || !value_->contains(key)) {
    used_.emplace(key);
    return std::nullopt;
  }
  return Object(key);
}

// A wrong number of entries gives an empty list, not a shortened one, so loops over the result
// simply do nothing.
std::vector<ContentObject> ContentObject::List(std::string_view key, std::size_t minCount, std::size_t maxCount) {
  const json* field = Field(key, &json::is_array, "a list");
  std::vector<ContentObject> items;
  if (!field) return items;
  if (field->size() < minCount || field->size() > maxCount) {
    FailAt(key, "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries");
    return items;
  }
  for (std::size_t i = 0; i < field->size(); ++i) {
    // The index goes into the path, so a bad field in the third colour is reported as
    // "colours[2].colour".
    items.emplace_back((*field)[i], Join(key) + "[" + std::to_string(i) + "]", *errors_);
  }
  return items;
}

void ContentObject::Require(bool condition, std::string_view key, std::string_view problem) {
  if (!condition) FailAt(key, problem);
}

// Call it after the last read, since any key not asked for by then counts as unknown.
void ContentObject::Finish() {
  if (!value_->is_object()) return;
  for (const auto& [key, value] : value_->items()) {
    if (!used_.contains(key)) FailAt(key, "unknown key");
  }
}

// The common way in for the typed readers: marks the key, finds it and checks its type. The result
// points into the tree, or is null once anything has failed, which makes the reader return its
// fallback.
const json* ContentObject::Field(std::string_view key, bool (json::*isType)() const noexcept, std::string_view typeName) {
  used_.emplace(key);
  if (errors_->failed() || !value_->is_object()) return nullptr;
  const auto it = value_->find(key);
  if (it == value_->end()) {
    FailAt(key, "missing");
    return nullptr;
  }
  if (!((*it).*isType)()) {
    FailAt(key, "must be " + std::string(typeName));
    return nullptr;
  }
  return &*it;
}

// The root has an empty path, so its keys stand alone, as in "rain"; deeper ones are joined with a
// dot, as in "rain.rate".
std::string ContentObject::Join(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}
