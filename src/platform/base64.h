// Base64 text of bytes: the standard alphabet of RFC 4648 (A-Z a-z 0-9 + /), the last
// group filled with "=", no line breaks. The cloud save carries the progress backup
// record in this form.
//
// Decoding takes text from outside the game and is strict: a character outside the
// alphabet (spaces and line breaks too), a length that is not a multiple of four,
// padding anywhere but in the last group, or non-zero bits under the padding is no
// Base64, and nothing is returned. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace platform
