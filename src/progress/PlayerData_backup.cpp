// PlayerData: the backup record (building, applying) and the per-key cloud layout.
#include "progress/AndroidDataFile.h"
#include "progress/PlayerData.h"

PlayerData::AndroidData PlayerData::BuildAndroidData() { return {}; }
std::vector<std::uint8_t> PlayerData::GetAndroidData() { return {}; }
platform::Routine PlayerData::ParseAndroidData(std::vector<std::uint8_t>, bool) { co_return; }
void PlayerData::UploadLocalData() {}
