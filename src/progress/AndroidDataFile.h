// The stored form of the progress backup record: one MS-NRBF stream (platform/
// serializer.h) whose root is the class "PlayerData+AndroidData" of the game's code
// library, with its fourteen members in the record's order; its ghost recordings are
// the ghost files' class (ghost/GhostFile.h). The cloud save holds this stream as
// Base64 text (platform/base64.h).
// WARNING: other devices read these bytes; member names, types and order stay exactly
// as they are.
//
// Reading is strict and checks the whole record before anyone applies it: array
// lengths as the store has them (upgrade arrays of 5), recordings that read back,
// values in range (no negative balance or distance, vehicle slots 0..29, rival tiers as
// the ladder has them, upgrade levels -1..15), and a run for every level whose ghost
// vehicle the record names. A record that fails any check is refused whole, with the
// reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/PlayerData.h"

namespace android_data {

inline constexpr const char* kRecordClass = "PlayerData+AndroidData";

std::vector<std::uint8_t> Serialize(const PlayerData::AndroidData& record);
// The record a whole stream holds as its root, or nothing (with the reason in `error`).
std::optional<PlayerData::AndroidData> Parse(std::span<const std::uint8_t> bytes, std::string* error);

}  // namespace android_data
