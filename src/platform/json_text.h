// Parsing JSON text that comes from outside (content files, run scripts).
//
// nlohmann's parser throws more than its `parse_error`: a number too large for a
// double (`1e400`) is an `out_of_range`. Both mean the text cannot be used, so both
// come back here as a failure with its place, never as an exception. Stateless; safe
// from any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonFailure {
  std::size_t byte = 0;    // bytes read when the parser stopped (1 = at the first byte)
  std::size_t line = 1;    // 1 = the first line
  std::size_t column = 0;  // bytes into that line
  std::string problem;     // "not valid JSON", or "not valid JSON (number out of range: 1e400)"
};

// The parsed tree, or nothing with `failure` filled. `callback` is nlohmann's parser
// callback (may be empty); what it refuses is its own business, not a failure here.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const nlohmann::json::parser_callback_t& callback,
                                            JsonFailure& failure);

}  // namespace platform
