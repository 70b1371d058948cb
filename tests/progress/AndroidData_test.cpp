// The stored form of the backup record: the reference records read to their values and
// are written back byte for byte; a full record survives the cloud's Base64; the record
// built from the store carries no run.
#include "progress/AndroidDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "ghost/GhostFile.h"
#include "platform/base64.h"
#include "platform/settings.h"
#include "progress/backup_records.h"
#include "support/EngineFixture.h"
#include "support/NrbfVectors.h"
#include "support/GraphJson.h"

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A file that cannot be opened makes the parse throw, so a missing reference record fails the test
// instead of comparing as empty.
json ReadVectorJson(const std::string& name) { return json::parse(std::ifstream(kNrbfVectors + name + ".json")); }

// A level without a run becomes null. kLists pairs each list's name with a pointer to its member,
// so a list added to that table is covered here and in RunOf without further change.
json RunJson(const std::optional<GhostingData>& run) {
  if (!run) return nullptr;
  json values = {{"vehicleName", run->vehicleName}};
  for (const auto& list : GhostingData::kLists) values[list.name] = (*run).*list.values;
  return values;
}

// The inverse of RunJson. The JSON numbers are narrowed to float here, so expected values carry
// the same rounding as the stored ones.
std::optional<GhostingData> RunOf(const json& values) {
  if (values.is_null()) return std::nullopt;
  GhostingData run;
  run.vehicleName = values["vehicleName"].get<std::string>();
  for (const auto& list : GhostingData::kLists) run.*list.values = values[list.name].get<std::vector<float>>();
  return run;
}

// The record as the reference records' .json files show one.
json RecordJson(const PlayerData::AndroidData& record) {
  json upgrades = json::array(), ghosts = json::array();
  // A vehicle without upgrades is written as null rather than left out, because the position is
  // the vehicle's number: entry 4 must stay entry 4.
  for (const auto& levels : record.upgradeLevel) upgrades.push_back(levels ? json(*levels) : json(nullptr));
  for (const auto& run : record.ghostData) ghosts.push_back(RunJson(run));
  return {{"highscoreLevel", record.highscoreLevel},
          {"unlockedVehicle", record.unlockedVehicle},
          {"unlockedLevel", record.unlockedLevel},
          {"currentEnemy", record.currentEnemy},
          {"currentGhost", record.currentGhost},
          {"coins", record.coins},
          {"diamonds", record.diamonds},
          {"facebookLike", record.facebookLike},
          {"twitterFollow", record.twitterFollow},
          {"reserved", record.reserved},
          {"coinMultiplier", record.coinMultiplier},
          {"unlockedCharacter", record.unlockedCharacter},
          {"upgradeLevel", upgrades},
          {"ghostData", ghosts}};
}

// The braces fill the record by position, so the order must follow the declaration of AndroidData.
// Two neighbours of the same type, such as coins and diamonds, could be swapped without a compile
// error.
PlayerData::AndroidData RecordOf(const json& values) {
  PlayerData::AndroidData record{values["highscoreLevel"].get<std::vector<int>>(),
                                 values["unlockedVehicle"].get<std::vector<bool>>(),
                                 values["unlockedLevel"].get<std::vector<bool>>(),
                                 values["currentEnemy"].get<std::vector<int>>(),
                                 values["currentGhost"].get<std::vector<int>>(),
                                 values["coins"].get<int>(),
                                 values["diamonds"].get<int>(),
                                 values["facebookLike"].get<bool>(),
                                 values["twitterFollow"].get<bool>(),
                                 values["reserved"].get<bool>(),
                                 values["coinMultiplier"].get<int>(),
                                 values["unlockedCharacter"].get<std::vector<bool>>(),
                                 {},
                                 {}};
  // The two lists with optional entries start empty above and are filled here, as null has to
  // become nullopt and keep its place.
  for (const json& levels : values["upgradeLevel"]) {
    record.upgradeLevel.push_back(levels.is_null() ? std::nullopt : std::optional(levels.get<std::vector<int>>()));
  }
  for (const json& run : values["ghostData"]) record.ghostData.push_back(RunOf(run));
  return record;
}

}  // namespace

// Reading and writing are checked apart: the stream is parsed and compared with the JSON, then a
// record built from the JSON is written and compared with the stream. Writing back the parsed
// record instead would let a misread field that is miswritten the same way go unnoticed.
TEST(AndroidDataTest, TheReferenceRecordsReadToTheirValuesAndAreWrittenBackByteForByte) {
  for (const char* name : {"android_fresh", "android_with_ghost"}) {
    SCOPED_TRACE(name);
    const Bytes stream = ReadNrbfVector(name);
    const json expected = ReadVectorJson(name);
    std::string error;
    const auto read = android_data::Parse(stream, &error);
    ASSERT_TRUE(read) << error;
    // Through floats, as the record holds them.
    EXPECT_TRUE(SameJson(RecordJson(*read), RecordJson(RecordOf(expected)))) << RecordJson(*read).dump();
    const Bytes written = android_data::Serialize(RecordOf(expected));
    // The form with four iterators stops at the end of the shorter range, so output of another
    // length is reported at the point where it ends and nothing is read past it.
    const auto differs = std::mismatch(written.begin(), written.end(), stream.begin(), stream.end());
    EXPECT_TRUE(written == stream) << "first difference at byte " << differs.first - written.begin() << " of "
                                   << written.size() << " (reference " << stream.size() << ")";
  }
}

TEST(AndroidDataTest, AFullRecordComesBackThroughBase64AsItWent) {
  const PlayerData::AndroidData record = backup_records::Full(300);
  const std::string text = platform::EncodeBase64(android_data::Serialize(record));
  const auto bytes = platform::DecodeBase64(text);
  ASSERT_TRUE(bytes);
  std::string error;
  const auto read = android_data::Parse(*bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(SameJson(RecordJson(*read), RecordJson(record)));
}

class AndroidDataStoreTest : public EngineTest {};

// The player's runs travel with the record; a level whose file is gone only keeps its place.
TEST_F(AndroidDataStoreTest, TheStoresRecordCarriesTheRunsItsGhostFilesHold) {
  // The store is filled before LoadLocalData, which reads it into PlayerData. Level 2 gets a
  // vehicle and a ghost file, level 3 a vehicle only, so the two can be told apart in the record.
  platform::PlayerPrefs::SetInt("VehicleGhost2", 7);
  platform::PlayerPrefs::SetInt("VehicleGhost3", 4);
  platform::PlayerPrefs::SetInt("Cash", 4321);
  const GhostingData run = backup_records::Run(40, 3);
  ASSERT_TRUE(ghost_file::Save(ghost_file::PlayerPath(2), run, nullptr));
  PlayerData::LoadLocalData();
  std::string error;
  const auto read = android_data::Parse(PlayerData::GetAndroidData(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->coins, 4321);
  // Level 3 shows -1 although the store names vehicle 4, since no file backs it.
  EXPECT_EQ(read->currentGhost, (std::vector<int>{-1, -1, 7, -1, -1}));
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    // An assertion, not an expectation: the lines below dereference the entries of levels 2 and 3.
    ASSERT_EQ(read->ghostData[level].has_value(), level == 2 || level == 3) << level;
  }
  EXPECT_EQ(read->ghostData[2]->bodyPosX, run.bodyPosX);
  EXPECT_TRUE(read->ghostData[3]->empty()) << "level 3 names vehicle 4 but has no file";
  // Only the record drops the vehicle; building it leaves the local progress as it was.
  EXPECT_EQ(PlayerData::currentGhost[3], 4);
}

// The per-key layout another device reads the progress from, key by key.
TEST_F(AndroidDataStoreTest, TheLocalProgressGoesUpKeyByKey) {
  platform::PlayerPrefs::SetInt("Cash", 250);
  platform::PlayerPrefs::SetInt("FollowedTwitter", 1);
  platform::PlayerPrefs::SetInt("Unlocked4", 1);
  platform::PlayerPrefs::SetInt("Gas4", 7);
  platform::PlayerPrefs::SetInt("VehicleGhost1", 4);
  PlayerData::LoadLocalData();
  std::map<std::string, float> floats;
  std::map<std::string, Bytes> blocks;
  PlayerData::services.setCloudFloat = [&](std::string_view key, float value) { floats[std::string(key)] = value; };
  // A span does not own its bytes, so they are copied into the map to be compared after the
  // upload.
  PlayerData::services.setCloudBytes = [&](std::string_view key, std::span<const std::uint8_t> bytes) {
    blocks[std::string(key)] = Bytes(bytes.begin(), bytes.end());
  };
  PlayerData::UploadLocalData();
  // The hooks are static and hold references to the two local maps, so they must be gone before
  // this test returns.
  PlayerData::services = {};

  // Comparing the whole map also catches a key too many. Flags travel as 0 or 1.
  EXPECT_EQ(floats,
            (std::map<std::string, float>{
                {"coins", 250}, {"diamonds", 0}, {"facebookLike", 0}, {"twitterFollow", 1}, {"coinMultiplier", 0}}));
  EXPECT_EQ(blocks.at("currentGhost"), PlayerData::IntArrayToByteArray(std::vector<int>{-1, 4, -1, -1, -1}));
  // Flags take one byte each, so 30 vehicles give 30 bytes, while the five ints of a per-level
  // list below take four each, 20 in all.
  EXPECT_EQ(blocks.at("unlockedVehicle").size(), 30u);
  EXPECT_EQ(blocks.at("unlockedLevel"), (Bytes{1, 0, 0, 0, 0}));
  for (const char* key : {"highscoreLevel", "currentEnemy"}) EXPECT_EQ(blocks.at(key).size(), 20u) << key;
  // Gas is the last of a vehicle's five levels, so the stored Gas4 of 7 comes out at index 4.
  EXPECT_EQ(blocks.at("upgradeLevel4"), PlayerData::IntArrayToByteArray(std::vector<int>{0, 0, 0, 0, 7}));
  // One key per vehicle that is owned or upgraded (the premium ones always are); the
  // rider characters are not part of the layout.
  std::set<std::string> vehicleKeys;
  for (const auto& [key, bytes] : blocks) {
    if (key.starts_with("upgradeLevel")) vehicleKeys.insert(key);
  }
  EXPECT_EQ(vehicleKeys,
            (std::set<std::string>{"upgradeLevel0", "upgradeLevel4", "upgradeLevel13", "upgradeLevel16",
                                   "upgradeLevel18", "upgradeLevel20", "upgradeLevel25", "upgradeLevel29"}));
  // The five are currentGhost, unlockedVehicle, unlockedLevel, highscoreLevel and currentEnemy.
  // With the eight vehicle keys that makes 13, and any other block breaks the sum.
  EXPECT_EQ(blocks.size(), 5 + vehicleKeys.size());
}
