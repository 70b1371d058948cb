// Restoring a backup record from the cloud: a record that is damaged, hostile or out of
// range changes nothing, not one byte of the data folder; a sound one replaces the local
// progress as a whole, ghost runs included, and the garage then says so and reloads.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/alert_dialog.h"
#include "progress/BackupRestore.h"
#include "progress/backup_restore_fixture.h"
#include "support/garage_test_scene.h"

using namespace backup_restore_test;
using platform::PlayerPrefs;

namespace {

const std::string kVectors = std::string(TORVIQUE_VECTORS_DIR) + "/nrbf/";

// Opened as binary so that the bytes arrive unaltered. A file that cannot be opened gives an empty
// result, not an error.
Bytes ReadVector(const std::string& name) {
  std::ifstream in(kVectors + name + ".bin", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Builds a new record on each call, so a case can alter its copy without touching the next one's.
PlayerData::AndroidData Sound() { return backup_records::Full(20); }

// Applies one change to a sound record and encodes the result, so that change is the only possible
// reason for a refusal.
std::string Changed(const std::function<void(PlayerData::AndroidData&)>& change) {
  PlayerData::AndroidData record = Sound();
  change(record);
  return TextOf(record);
}

// The stream with the length of its first array of 30 flags set to `length`.
std::string ClaimingLength(std::uint32_t length) {
  Bytes bytes = android_data::Serialize(Sound());
  // The test below looks as far as bytes[i + 9], hence the 10. Adding to i rather than subtracting
  // from the unsigned size keeps a very short stream from wrapping round.
  for (std::size_t i = 0; i + 10 <= bytes.size(); ++i) {
    // The length sits in bytes i + 5 to i + 8, lowest byte first, so 30 reads as 30, 0, 0, 0. The
    // four bytes before it are not compared.
    const bool arrayOf30Flags = bytes[i] == 15 && bytes[i + 5] == 30 && bytes[i + 6] == 0 && bytes[i + 7] == 0 &&
                                bytes[i + 8] == 0 && bytes[i + 9] == 1;
    if (!arrayOf30Flags) continue;
    // Written back lowest byte first: 0x80000000 becomes 0, 0, 0, 0x80. The rest of the stream
    // stays as it was, so the array claims far more than follows.
    for (int b = 0; b < 4; ++b) bytes[i + 5 + b] = static_cast<std::uint8_t>(length >> (8 * b));
    break;
  }
  return platform::EncodeBase64(bytes);
}

// The text is made by a function so that records are built and files read when the case runs, not
// while the program's static data is being set up.
struct HostileCase {
  const char* name;
  std::function<std::string()> text;
};

// The cases go from bad text through bad streams and wrong list sizes to values out of range and
// broken runs. Several dereference an optional entry, such as upgradeLevel[4] or ghostData[1], so
// the sound record must hold a value there.
const HostileCase kHostile[] = {
    {"not Base64", [] { return std::string("Zm9v!A=="); }},
    {"the cloud's migrating marker", [] { return std::string("Migrating"); }},
    {"null", [] { return std::string("null"); }},
    {"8 characters", [] { return std::string("AAAAAAAA"); }},
    {"a record of another class", [] { return platform::EncodeBase64(ReadVector("ghost_3")); }},
    {"an array claiming 2^31 entries", [] { return ClaimingLength(0x80000000u); }},
    {"an array claiming 2^31-1 entries", [] { return ClaimingLength(0x7FFFFFFFu); }},
    {"a byte after the end",
     [] {
       Bytes bytes = android_data::Serialize(Sound());
       bytes.push_back(11);
       return platform::EncodeBase64(bytes);
     }},
    {"an upgrade entry of 6 levels", [] { return Changed([](auto& r) { r.upgradeLevel[4]->push_back(3); }); }},
    {"an upgrade entry of 4 levels", [] { return Changed([](auto& r) { r.upgradeLevel[4]->pop_back(); }); }},
    {"31 upgrade entries", [] { return Changed([](auto& r) { r.upgradeLevel.emplace_back(); }); }},
    {"ghostData of 10", [] { return Changed([](auto& r) { r.ghostData.resize(10); }); }},
    {"a level past 4", [] { return Changed([](auto& r) { r.highscoreLevel.push_back(5); }); }},
    {"31 vehicles", [] { return Changed([](auto& r) { r.unlockedVehicle.push_back(true); }); }},
    {"29 characters", [] { return Changed([](auto& r) { r.unlockedCharacter.pop_back(); }); }},
    {"negative coins", [] { return Changed([](auto& r) { r.coins = -1; }); }},
    {"negative diamonds", [] { return Changed([](auto& r) { r.diamonds = -5; }); }},
    {"a negative coin multiplier", [] { return Changed([](auto& r) { r.coinMultiplier = -1; }); }},
    {"a negative best distance", [] { return Changed([](auto& r) { r.highscoreLevel[3] = -2; }); }},
    {"a rival tier past the ladder", [] { return Changed([](auto& r) { r.currentEnemy[1] = 9; }); }},
    {"a ghost vehicle slot past 29", [] { return Changed([](auto& r) { r.currentGhost[0] = 30; }); }},
    {"a ghost vehicle without its run", [] { return Changed([](auto& r) { r.ghostData[2].reset(); }); }},
    {"an upgrade level past 15", [] { return Changed([](auto& r) { (*r.upgradeLevel[7])[1] = 16; }); }},
    {"an upgrade level below -1", [] { return Changed([](auto& r) { (*r.upgradeLevel[7])[1] = -2; }); }},
    {"a run holding NaN", [] {
       return Changed([](auto& r) { r.ghostData[1]->bodyPosY[9] = std::numeric_limits<float>::quiet_NaN(); });
     }},
    {"a run ending in infinity", [] {
       return Changed([](auto& r) {
         r.ghostData[3] = backup_records::Run(22, 3);
         // Only the last value is bad, so a check that stops short of the end would miss it.
         r.ghostData[3]->wheelRotZ.back() = -std::numeric_limits<float>::infinity();
       });
     }},
    {"a run whose time goes backwards", [] { return Changed([](auto& r) { r.ghostData[4]->time[3] = -1; }); }},
};

// Gives each test a component to run the restore coroutine on, and keeps the static service hooks
// empty before and after, so that none set by one test is called in another.
class BackupApplyTest : public GarageTest {
 protected:
  BackupApplyTest() {
    PlayerData::services = {};
    runner_ = platform::GameObject::Create("restore")->AddComponent<RestoreRunner>();
    // Tests here load other scenes. Without this the runner would be destroyed with the old scene,
    // leaving `runner_` dangling.
    platform::DontDestroyOnLoad(&runner_->gameObject());
  }
  ~BackupApplyTest() override { PlayerData::services = {}; }

  // Decodes the text and runs the restore to its end; false when the text is no Base64.
  bool Restore(const std::string& text, bool reloadScene = false) {
    const auto bytes = platform::DecodeBase64(text);
    if (!bytes) return false;
    runner_->StartCoroutine(PlayerData::ParseAndroidData(*bytes, reloadScene));
    // The coroutine moves on only as the engine does, so time is advanced until it is through. The
    // true below means that the text was decoded, not that the record was accepted.
    Advance(2);
    return true;
  }

  RestoreRunner* runner_;
};

}  // namespace

TEST_F(BackupApplyTest, AHostileOrDamagedRecordLeavesEveryByteOfTheDataFolder) {
  SeedLocalProgress();
  // Taken after seeding, by file name and content, so a file added, removed or altered makes a
  // later comparison fail.
  const auto before = FolderBytes(dataDir);
  // Without these two checks the comparison could pass on a folder that holds no progress at all.
  ASSERT_TRUE(before.contains("settings.sqlite3"));
  ASSERT_TRUE(before.contains("ghost3.txt"));
  for (const HostileCase& hostile : kHostile) {
    SCOPED_TRACE(hostile.name);
    // The log keeps the lines of earlier cases, so the count before is needed to see that this one
    // adds exactly one refusal.
    const std::size_t refusals = log.Count("the backup record is refused");
    // Text that is no Base64 never reaches the parser, so no refusal is expected for it; the
    // folder must be unchanged all the same.
    if (Restore(hostile.text())) {
      EXPECT_EQ(log.Count("the backup record is refused"), refusals + 1);
    }
    EXPECT_FALSE(log.Contains("Coins : "));
    EXPECT_TRUE(FolderBytes(dataDir) == before);
  }
  // Cut short anywhere, at every record boundary and between them.
  const Bytes whole = android_data::Serialize(Sound());
  // Tries each length from 0 up to one byte short of the whole, which would be accepted. Each
  // piece goes to the parser directly and then through the full restore.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    std::string error;
    ASSERT_FALSE(android_data::Parse(std::span(whole).first(length), &error)) << length;
    Restore(platform::EncodeBase64(std::span(whole).first(length)));
  }
  EXPECT_FALSE(log.Contains("Coins : "));
  EXPECT_TRUE(FolderBytes(dataDir) == before);
  // The values in memory must have survived too, not just the files.
  EXPECT_EQ(PlayerData::coins, 5000);
  EXPECT_EQ(PlayerData::currentGhost[3], 5);
}

TEST_F(BackupApplyTest, ARestoredRecordReplacesTheLocalProgressAsAWhole) {
  SeedLocalProgress();
  // The record below has no run for level 3, so the local one has to come through byte for byte.
  const Bytes localRunOnLevel3 = FolderBytes(dataDir).at("ghost3.txt");
  PlayerData::AndroidData record = Sound();
  record.coins = 100;
  record.facebookLike = false;
  record.highscoreLevel = {10, 0, 0, 0, 0};
  record.unlockedLevel = {true, true, false, false, false};
  record.unlockedVehicle.assign(PlayerData::VEHICLES, false);
  record.unlockedVehicle[0] = true;
  record.unlockedCharacter.assign(PlayerData::CHARACTERS, false);
  record.upgradeLevel.assign(PlayerData::VEHICLES, std::nullopt);
  // -1 is the lowest upgrade level a record may hold; the hostile cases show -2 refused.
  record.upgradeLevel[0] = std::vector<int>{2, 2, -1, 2, 2};
  // A run only where the record names its vehicle; the empty one of level 2 is a place
  // holder, as records built from a store carry.
  record.currentGhost = {-1, 4, -1, -1, -1};
  const GhostingData run = backup_records::Run(30, 7);
  record.ghostData = {std::nullopt, run, GhostingData{}, std::nullopt, std::nullopt};
  ASSERT_TRUE(Restore(TextOf(record)));

  // The first pass looks at what the restore left in memory and in the store, the second at what
  // loading makes of it, so a value that was set only in memory fails there.
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart" : "at once");
    if (restarted) PlayerData::LoadLocalData();
    // The record wins outright, lower or not; a false flag never clears the local one.
    EXPECT_EQ(PlayerData::coins, 100);
    EXPECT_EQ(PlayerData::highscoreLevel[1], 0);
    EXPECT_TRUE(PlayerData::facebookLike);
    // Unlocks only the device had are gone; upgrades the record does not carry stay.
    EXPECT_EQ(PlayerPrefs::GetInt("Unlocked3", -1), 0);
    EXPECT_FALSE(PlayerData::unlockedVehicle[5]);
    EXPECT_EQ(PlayerPrefs::GetInt("Engine3", -1), 3);
    // The fallback of -9 is no valid level, so a missing key cannot pass for a restored one.
    EXPECT_EQ(PlayerPrefs::GetInt("WheelDrive0", -9), 2);
    EXPECT_FALSE(PlayerData::unlockedLevel[2]);
    EXPECT_FALSE(PlayerData::unlockedCharacter[4]);
    EXPECT_EQ(PlayerData::currentGhost[1], 4);
    // The record's -1 for level 3 does not clear the local vehicle, which still matches the ghost
    // file kept for that level.
    EXPECT_EQ(PlayerPrefs::GetInt("VehicleGhost3", -1), 5);
  }
  std::string error;
  const auto restoredRun = ghost_file::Load(ghost_file::PlayerPath(1), &error);
  ASSERT_TRUE(restoredRun) << error;
  EXPECT_EQ(restoredRun->time, run.time);
  EXPECT_EQ(restoredRun->bodyPosX, run.bodyPosX);
  const auto files = FolderBytes(dataDir);
  EXPECT_EQ(files.at("ghost3.txt"), localRunOnLevel3);
  EXPECT_FALSE(files.contains("ghost2.txt"));
  for (const auto& [name, bytes] : files) EXPECT_FALSE(name.ends_with(".incoming")) << name;
  // While this key exists a start would look for staged runs to move in, so a finished restore
  // must have removed it.
  EXPECT_FALSE(PlayerPrefs::HasKey(backup_restore::kStagedLevelsKey));
}

// A restore cut short after its runs were staged: the next start moves them in when the
// store's batch named them, and drops them when it did not.
TEST_F(BackupApplyTest, AnInterruptedRestoreIsFinishedOrUndoneAtTheNextStart) {
  // The runs are made with different lengths, so size() is enough to tell which one ended up in
  // place.
  const GhostingData local = backup_records::Run(10, 1), staged = backup_records::Run(12, 2);
  for (const bool batchKept : {true, false}) {
    SCOPED_TRACE(batchKept ? "the batch was kept" : "the batch was lost");
    // Saved anew in each pass, because the first one replaces the local run with the staged one.
    ASSERT_TRUE(ghost_file::Save(ghost_file::PlayerPath(2), local, nullptr));
    ASSERT_TRUE(ghost_file::Save(ghost_file::PlayerPath(2) + ".incoming", staged, nullptr));
    if (batchKept) PlayerPrefs::SetString(backup_restore::kStagedLevelsKey, "2");
    // This stands for the next start: loading settles whatever a cut restore left behind before
    // the run is read.
    PlayerData::LoadLocalData();
    const auto run = ghost_file::Load(ghost_file::PlayerPath(2), nullptr);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->size(), (batchKept ? staged : local).size());
    EXPECT_FALSE(std::filesystem::exists(ghost_file::PlayerPath(2) + ".incoming"));
    EXPECT_FALSE(PlayerPrefs::HasKey(backup_restore::kStagedLevelsKey));
  }
}

TEST_F(BackupApplyTest, OnlyTheGarageSaysTheProgressWasRestoredAndReloads) {
  struct SceneCase {
    const char* scene;
    bool reloadScene;
    bool alert;
  };
  // World1 asks for a reload but is not the garage, so it uploads without an alert; the garage
  // without a reload does neither.
  const SceneCase kCases[] = {{"World1", true, false}, {"Garage", false, false}, {"Garage", true, true}};
  int uploads = 0;
  for (const SceneCase& sceneCase : kCases) {
    SCOPED_TRACE(std::string(sceneCase.scene) + (sceneCase.reloadScene ? ", reloading" : ""));
    platform::SceneManager::LoadScene(sceneCase.scene);
    engine.LoadPendingScene();
    Step();
    // After the scene: its game-services manager fills the hooks with its own.
    PlayerData::services.uploadRestoredSave = [&] { ++uploads; };
    // The counter runs on across the cases, so each one looks at its own difference.
    const int uploadsBefore = uploads;
    ASSERT_TRUE(Restore(TextOf(Sound()), sceneCase.reloadScene));
    EXPECT_TRUE(log.Contains("Finished Parsing Data!"));
    EXPECT_EQ(uploads - uploadsBefore, sceneCase.reloadScene ? 1 : 0);
    auto* alert = platform::FindObjectOfType<platform::AlertDialog>();
    // Also guards the lines below, which go on only with an alert present.
    ASSERT_EQ(alert != nullptr, sceneCase.alert);
    if (!alert) continue;
    EXPECT_EQ(alert->title(), "Saved Data Found!");
    EXPECT_EQ(alert->message(), "Loading latest save data...");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    // The active scene is called Garage before and after, so its name proves nothing. This object
    // belongs to the scene now shown and vanishes only if that scene is torn down and loaded
    // again.
    platform::GameObject::Create("of the garage shown before");
    alert->Press(0);
    Step(2);
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Garage");
    EXPECT_EQ(platform::GameObject::Find("of the garage shown before"), nullptr) << "the garage was not built again";
    ASSERT_NE(GarageManager::Instance(), nullptr);
    // The rebuilt garage has to show the record's coins, not those it held before.
    EXPECT_EQ(GarageManager::Instance()->cash, Sound().coins);
  }
}
