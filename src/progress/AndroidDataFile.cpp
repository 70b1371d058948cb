#include "progress/AndroidDataFile.h"

namespace android_data {

std::vector<std::uint8_t> Serialize(const PlayerData::AndroidData&) { return {}; }
std::optional<PlayerData::AndroidData> Parse(std::span<const std::uint8_t>, std::string*) { return std::nullopt; }

}  // namespace android_data
