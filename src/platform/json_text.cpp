#include "platform/json_text.h"

#include <algorithm>

namespace platform {
namespace {

using nlohmann::json;

// A second pass that builds nothing and only notes where and why the parser stops;
// the thrown exception of the first pass does not always carry the place.
class FailureFinder : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t byte, const std::string& lastToken, const json::exception& error) override {
    found = true;
    failure.byte = byte;
    if (error.id == 406) failure.problem = "not valid JSON (number out of range: " + lastToken + ")";
    return false;
  }

  bool found = false;
  JsonFailure failure;
};

// The position the finder gets is only a byte count; lines and columns are counted here.
void FillLineAndColumn(std::string_view text, JsonFailure& failure) {
  const std::size_t end = std::min(failure.byte == 0 ? 0 : failure.byte - 1, text.size());
  const std::string_view before = text.substr(0, end);
  failure.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const auto lastBreak = before.rfind('\n');
  failure.column = lastBreak == std::string_view::npos ? end : end - lastBreak - 1;
}

JsonFailure FindFailure(std::string_view text, const json::exception& thrown) {
  FailureFinder finder;
  json::sax_parse(text, &finder);
  JsonFailure failure = finder.failure;
  // Found by the first pass only (an exception from the callback): the message is all there is.
  if (!finder.found) failure.byte = text.size();
  if (failure.problem.empty()) failure.problem = finder.found ? "not valid JSON" : thrown.what();
  FillLineAndColumn(text, failure);
  return failure;
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, const json::parser_callback_t& callback, JsonFailure& failure) {
  try {
    return json::parse(text, callback);
  } catch (const json::exception& thrown) {
    failure = FindFailure(text, thrown);
    return std::nullopt;
  }
}

}  // namespace platform
