#include "scenes/ContentJson.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

using nlohmann::json;

namespace {

constexpr std::size_t kMaxIdentifierLength = 40;

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}

// Depth and duplicate keys, checked while parsing: the tree would silently keep the
// last of two equal keys.
class StructureGuard {
 public:
  StructureGuard(std::size_t maxDepth, ContentErrors& errors) : maxDepth_(maxDepth), errors_(errors) {}

  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    if (static_cast<std::size_t>(depth) > maxDepth_) {
      errors_.Fail("(file)", "nested deeper than " + std::to_string(maxDepth_) + " levels");
      return false;
    }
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
  if (!failed()) message_ = file_ + ": " + std::string(field) + ": " + std::string(problem);
}

std::optional<json> ReadContentFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::size_t maxDepth,
                                    ContentErrors& errors) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    errors.Fail("(file)", "cannot be read");
    return std::nullopt;
  }
  if (size > maxBytes) {
    errors.Fail("(file)", "larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  StructureGuard guard(maxDepth, errors);
  json parsed = json::parse(text, std::ref(guard), /*allow_exceptions=*/false);
  if (errors.failed()) return std::nullopt;
  if (parsed.is_discarded()) {
    errors.Fail("(file)", "not valid JSON");
    return std::nullopt;
  }
  return parsed;
}

ContentObject::ContentObject(const json& value, std::string path, ContentErrors& errors)
    : value_(&value), path_(std::move(path)), errors_(&errors) {
  if (!value.is_object()) errors_->Fail(path_.empty() ? "(root)" : path_, "must be an object");
}

float ContentObject::Float(std::string_view key, float min, float max) {
  const json* field = Field(key, &json::is_number, "a number");
  if (!field) return min;
  const double value = field->get<double>();
  if (!(value >= min && value <= max)) {
    FailAt(key, "must be between " + Number(min) + " and " + Number(max) + " (is " + field->dump() + ")");
    return min;
  }
  return static_cast<float>(value);
}

std::optional<float> ContentObject::OptionalFloat(std::string_view key, float min, float max) {
  if (!value_->is_object() || !value_->contains(key)) {
    used_.emplace(key);
    return std::nullopt;
  }
  return Float(key, min, max);
}

int ContentObject::Int(std::string_view key, int min, int max) {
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

std::string ContentObject::Identifier(std::string_view key) { return Word(key, false); }

std::string ContentObject::Name(std::string_view key) { return Word(key, true); }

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
  const auto hex = [](char c) { return std::string_view("0123456789abcdef").find(c); };
  std::array<float, 3> rgb{};
  bool valid = text.size() == 7 && text[0] == '#';
  for (std::size_t i = 0; valid && i < 3; ++i) {
    const auto high = hex(text[1 + 2 * i]), low = hex(text[2 + 2 * i]);
    valid = high != std::string_view::npos && low != std::string_view::npos;
    rgb[i] = valid ? static_cast<float>(high * 16 + low) / 255.0f : 0;
  }
  if (!valid) FailAt(key, "must be a colour written #rrggbb (lower case)");
  return {rgb[0], rgb[1], rgb[2], 1};
}

ContentObject ContentObject::Object(std::string_view key) {
  const json* field = Field(key, &json::is_object, "an object");
  return ContentObject(field ? *field : EmptyObject(), Join(key), *errors_);
}

std::optional<ContentObject> ContentObject::OptionalObject(std::string_view key) {
  if (!value_->is_object() || !value_->contains(key)) {
    used_.emplace(key);
    return std::nullopt;
  }
  return Object(key);
}

std::vector<ContentObject> ContentObject::List(std::string_view key, std::size_t minCount, std::size_t maxCount) {
  const json* field = Field(key, &json::is_array, "a list");
  std::vector<ContentObject> items;
  if (!field) return items;
  if (field->size() < minCount || field->size() > maxCount) {
    FailAt(key, "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries");
    return items;
  }
  for (std::size_t i = 0; i < field->size(); ++i) {
    items.emplace_back((*field)[i], Join(key) + "[" + std::to_string(i) + "]", *errors_);
  }
  return items;
}

void ContentObject::Require(bool condition, std::string_view key, std::string_view problem) {
  if (!condition) FailAt(key, problem);
}

void ContentObject::Finish() {
  if (!value_->is_object()) return;
  for (const auto& [key, value] : value_->items()) {
    if (!used_.contains(key)) FailAt(key, "unknown key");
  }
}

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

std::string ContentObject::Join(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}
