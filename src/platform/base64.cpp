#include "platform/base64.h"

namespace platform {

std::string EncodeBase64(std::span<const std::uint8_t>) { return {}; }
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view) { return std::nullopt; }

}  // namespace platform
