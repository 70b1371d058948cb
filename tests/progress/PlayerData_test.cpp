/*
 * Checks how saved progress moves between the settings keys and the static fields of PlayerData,
 * and how a record of that progress is valued. Most tests put keys into the settings, load them,
 * then compare fields, keys and log lines; others call the single setters or the bulk updates and
 * look at what reached memory and what reached the store. Because the fields are static and
 * outlive a test, the fixture installs the vehicle specs and clears the service hooks before the
 * body runs. Specs and keys have to be in place before a load, which reads both. The packing tests
 * need no engine, as they only convert values.
 */
#include "progress/PlayerData.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings.h"
#include "scenes/VehicleContent.h"
#include "support/EngineFixture.h"

using platform::PlayerPrefs;

namespace {

// Slots that a load with the shipped specs unlocks besides slot 0, and which get an upgrade array
// without any stored key. IsPremiumIndex also accepts 30 and 65, but those lie past the 30 vehicle
// slots and so have no place here.
const std::set<int> kPremiumSlots = {13, 16, 18, 20, 25, 29};

// The specs are read once, on the first call, and the same vector then serves the later tests. A
// test that needs other prices passes its own list to SetVehicleSpecs and leaves this one alone.
const std::vector<VehicleSpecs>& ContentSpecs() {
  static const std::vector<VehicleSpecs> specs = VehicleContent::LoadAllSpecs().value;
  return specs;
}

// Builds specs with just a price and a base upgrade price, enough for the unlock rule and the
// asset sum; the remaining fields keep their defaults.
VehicleSpecs Priced(PriceType type, float amount, int baseUpgradePrice = 100) {
  VehicleSpecs specs;
  specs.price = {type, "", amount};
  specs.baseUpgradePrice = baseUpgradePrice;
  return specs;
}

// What the backup record copies from the live store.
PlayerData::AndroidData SnapshotOfStore() {
  // Only the balances, vehicle unlocks and upgrade levels are filled, the parts the asset test
  // needs; the record's other fields stay at their defaults.
  PlayerData::AndroidData data;
  data.coins = PlayerData::coins;
  data.diamonds = PlayerData::diamonds;
  data.unlockedVehicle.assign(PlayerData::unlockedVehicle.begin(), PlayerData::unlockedVehicle.end());
  for (const auto& levels : PlayerData::upgradeLevel) {
    // A vehicle without levels still pushes an empty entry, so that positions keep matching
    // vehicle numbers and "no array" stays distinct from five zeros. The optional type is spelled
    // out because a vector and nullopt have no common type for the conditional.
    data.upgradeLevel.push_back(levels ? std::optional<std::vector<int>>(std::vector<int>(levels->begin(), levels->end()))
                                       : std::nullopt);
  }
  return data;
}

class PlayerDataTest : public EngineTest {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test goes on to index 30 slots
    // with a list of another length.
    ASSERT_EQ(ContentSpecs().size(), 30u);
    // Must come before a load: the premium unlocks are worked out from these specs. It also undoes
    // the custom lists that other tests install.
    PlayerData::SetVehicleSpecs(ContentSpecs());
    PlayerData::services = {};
    Database::dataLoaded = false;
  }
  // A test may install hooks that hold references to its own local variables. Those are gone when
  // the body ends while the static hooks live on, so they are dropped here.
  ~PlayerDataTest() override { PlayerData::services = {}; }

  // Loads the store from whatever the test put into the settings.
  void Load() { PlayerData::LoadLocalData(); }
};

TEST_F(PlayerDataTest, FreshInstallDefaults) {
  Load();
  EXPECT_TRUE(Database::dataLoaded);
  EXPECT_EQ(PlayerData::GetCoins(), 0);
  EXPECT_EQ(PlayerData::GetDiamonds(), 0);
  EXPECT_EQ(PlayerData::coinMultiplier, 0);
  EXPECT_FALSE(PlayerData::facebookLike || PlayerData::twitterFollow);
  for (int i = 0; i < 30; ++i) {
    const bool owned = i == 0 || kPremiumSlots.contains(i);
    EXPECT_EQ(PlayerData::unlockedVehicle[i], owned) << "vehicle " << i;
    // Fatal on a mismatch, since the next check dereferences the optional.
    ASSERT_EQ(PlayerData::upgradeLevel[i].has_value(), owned) << "vehicle " << i;
    if (owned) {
      EXPECT_EQ(*PlayerData::upgradeLevel[i], (PlayerData::UpgradeLevels{0, 0, 0, 0, 0}));
    }
    EXPECT_FALSE(PlayerData::unlockedCharacter[i]) << "character " << i;
  }
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(PlayerData::unlockedLevel[level], level == 0);
    EXPECT_EQ(PlayerData::highscoreLevel[level], 0);
    EXPECT_EQ(PlayerData::currentEnemy[level], 0);
    // An unset ghost is -1 while an unset enemy is 0, so the two fields need different defaults.
    EXPECT_EQ(PlayerData::currentGhost[level], -1);
  }
  // Forced unlocks are not written.
  EXPECT_FALSE(PlayerPrefs::HasKey("Unlocked0"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Unlocked13"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelUnlocked0"));
}

// Keys are stored first and loaded together. Flags count as set only when the stored value is
// exactly 1, which is why the 2 under Unlocked5 leaves that vehicle locked.
TEST_F(PlayerDataTest, StoredKeysLoadIntoTheirFields) {
  const std::pair<const char*, int> stored[] = {
      {"Cash", 1234},       {"Diamonds", 56},       {"LikedFacebook", 1},   {"FollowedTwitter", 2},
      {"CoinMultiplier", 7}, {"Distance3", 812},    {"Unlocked0", 0},       {"Unlocked4", 1},
      {"Unlocked5", 2},     {"Engine4", 3},         {"Gas4", 15},           {"Suspension4", -1},
      {"Engine5", 9},       {"LevelUnlocked0", 0},  {"LevelUnlocked2", 1},  {"GhostEnemy1", 4},
      {"VehicleGhost2", 7}, {"CharacterUnlocked0", 0}, {"CharacterUnlocked3", 1}, {"Wheel13", 6},
  };
  for (const auto& [key, value] : stored) PlayerPrefs::SetInt(key, value);
  Load();
  EXPECT_EQ(PlayerData::coins, 1234);
  EXPECT_EQ(PlayerData::diamonds, 56);
  EXPECT_TRUE(PlayerData::facebookLike);
  EXPECT_FALSE(PlayerData::twitterFollow);  // 2 is not true
  EXPECT_EQ(PlayerData::coinMultiplier, 7);
  EXPECT_EQ(PlayerData::highscoreLevel[3], 812);
  EXPECT_TRUE(PlayerData::unlockedVehicle[0]);  // forced despite the stored 0
  EXPECT_TRUE(PlayerData::unlockedVehicle[4]);
  EXPECT_FALSE(PlayerData::unlockedVehicle[5]);
  // The array order is engine, suspension, wheel, wheel drive, gas. Vehicle 4 has stored values
  // for the first, second and last, and the two absent keys load as 0.
  EXPECT_EQ(*PlayerData::upgradeLevel[4], (PlayerData::UpgradeLevels{3, -1, 0, 0, 15}));
  EXPECT_FALSE(PlayerData::upgradeLevel[5].has_value());  // locked: its stored levels wait
  // Vehicle 13 has no unlock key, yet its stored wheel level is read because the slot is premium.
  EXPECT_EQ(*PlayerData::upgradeLevel[13], (PlayerData::UpgradeLevels{0, 0, 6, 0, 0}));
  EXPECT_TRUE(PlayerData::unlockedLevel[0]);
  EXPECT_TRUE(PlayerData::unlockedLevel[2]);
  EXPECT_EQ(PlayerData::currentEnemy[1], 4);
  EXPECT_EQ(PlayerData::currentGhost[2], 7);
  EXPECT_EQ(PlayerData::currentGhost[3], -1);
  EXPECT_FALSE(PlayerData::unlockedCharacter[0]);  // characters are never forced
  EXPECT_TRUE(PlayerData::unlockedCharacter[3]);
}

struct StoredLevelCase {
  int stored;
  int loaded;
};

// Levels feed the vehicle's physics as they are: out of range they are clamped (with a
// log line), and -1, the mark of a stat the vehicle lacks, is kept.
TEST_F(PlayerDataTest, StoredUpgradeLevelsAreClampedToTheirRange) {
  // Only -1 is exempt from clamping: -2 becomes 0, not -1. The two int extremes show that the
  // range check itself copes with the ends of the type.
  const StoredLevelCase cases[] = {{0, 0},   {7, 7},    {15, 15},      {-1, -1},
                                   {16, 15}, {-2, 0},   {INT_MAX, 15}, {INT_MIN, 0}};
  for (const StoredLevelCase& c : cases) {
    SCOPED_TRACE(c.stored);
    log.Clear();
    // Vehicle 0 is used because it is owned without a key, so its levels are certain to be loaded.
    for (const char* stat : {"Engine0", "Suspension0", "Wheel0", "WheelDrive0", "Gas0"}) PlayerPrefs::SetInt(stat, c.stored);
    Load();
    EXPECT_EQ(*PlayerData::upgradeLevel[0], PlayerData::UpgradeLevels({c.loaded, c.loaded, c.loaded, c.loaded, c.loaded}));
    const bool clamped = c.stored != c.loaded;
    // One line is logged per stat, hence five for a bad value. The text includes the replacement,
    // so 16 must report 15 and -2 must report 0.
    EXPECT_EQ(log.Count("is outside 0..15; using " + std::to_string(c.loaded)), clamped ? 5u : 0u);
  }
}

TEST_F(PlayerDataTest, ACloudRecordsLevelsAreClampedAsTheStoredOnesAre) {
  // By position: INT_MAX becomes 15, -1 is kept, 3 passes, -7 becomes 0 and 16 becomes 15. The
  // clamped numbers, not the incoming ones, go to the settings.
  const int levels[] = {INT_MAX, -1, 3, -7, 16};
  ASSERT_TRUE(PlayerData::UpdateUpgradeLevel(2, levels));
  EXPECT_EQ(*PlayerData::upgradeLevel[2], (PlayerData::UpgradeLevels{15, -1, 3, 0, 15}));
  EXPECT_EQ(PlayerPrefs::GetInt("Engine2", 0), 15);
  // The fallback of -1 differs from the expected 0, so a key that was not written fails the check.
  EXPECT_EQ(PlayerPrefs::GetInt("WheelDrive2", -1), 0);
}

TEST_F(PlayerDataTest, AStoredNegativeBalanceLoadsAsNothing) {
  const std::pair<int, int> cases[] = {{-5, 0}, {INT_MIN, 0}, {0, 0}, {INT_MAX, INT_MAX}};
  for (const auto& [stored, loaded] : cases) {
    SCOPED_TRACE(stored);
    log.Clear();
    PlayerPrefs::SetInt("Cash", stored);
    PlayerPrefs::SetInt("Diamonds", stored);
    Load();
    EXPECT_EQ(PlayerData::GetCoins(), loaded);
    EXPECT_EQ(PlayerData::GetDiamonds(), loaded);
    // Cash and diamonds are checked separately, so a negative value logs two lines. The log is
    // cleared per case to keep the counts from adding up.
    EXPECT_EQ(log.Count("is negative; using 0"), stored < 0 ? 2u : 0u);
  }
}

// The store's premium unlocks follow the vehicle specs; its upgrade arrays follow the
// fixed premium index list, whatever the specs say.
TEST_F(PlayerDataTest, PremiumUnlocksComeFromSpecsAndUpgradeArraysFromTheIndexList) {
  std::vector<VehicleSpecs> specs(30, Priced(PriceType::Coins, 1000));
  // The fraction matters: the price is cut to whole units before it is multiplied, so 2.5 is worth
  // 20,000 in the sum below and not 25,000.
  specs[3] = Priced(PriceType::Premium, 2.5f);
  PlayerData::SetVehicleSpecs(specs);
  Load();
  EXPECT_TRUE(PlayerData::unlockedVehicle[3]);
  EXPECT_TRUE(PlayerData::upgradeLevel[3].has_value());
  // Slot 13 costs coins in this list, so it stays locked, but the index list still gives it an
  // upgrade array.
  EXPECT_FALSE(PlayerData::unlockedVehicle[13]);
  EXPECT_TRUE(PlayerData::upgradeLevel[13].has_value());
  // So a fresh store's snapshot values the locked index-list vehicles too:
  // slot 0 and the six listed slots at 1000 coins, slot 3 at 2 x 10,000.
  EXPECT_EQ(PlayerData::CalculateAsset(SnapshotOfStore()), 7 * 1000 + 20'000);
}

TEST_F(PlayerDataTest, SettersWriteThroughAndSurviveARestart) {
  Load();
  PlayerData::SetCoins(420);
  PlayerData::SetDiamonds(17);
  PlayerData::SetFacebookLike();
  PlayerData::SetTwitterFollow();
  PlayerData::SetCoinMultiplier(10);
  PlayerData::SetHighscoreDistance(4, 2500);
  PlayerData::SetUnlockedVehicle(7, true);
  PlayerData::SetUnlockedVehicle(13, false);
  PlayerData::SetUnlockedLevel(3);
  PlayerData::SetUnlockedCharacter(2, 1);
  // The raw 2 is written to the key, while the field is true only for 1. Character 5 is therefore
  // locked both now and after the restart.
  PlayerData::SetUnlockedCharacter(5, 2);
  PlayerData::SetCurrentEnemy(1, 8);
  PlayerData::SetCurrentGhost(0, 9);
  ASSERT_TRUE(PlayerData::UpdateUpgradeLevel(7, std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(PlayerData::unlockedCharacter[5]);
  EXPECT_EQ(PlayerPrefs::GetInt("CharacterUnlocked5"), 2);
  // The fallback of -5 proves that a 0 was really stored. The load further down still unlocks
  // vehicle 13, since premium wins over the stored flag.
  EXPECT_EQ(PlayerPrefs::GetInt("Unlocked13", -5), 0);

  // A second process on the same data folder.
  platform::EngineConfig config;
  config.dataDir = dataDir.string();
  platform::Engine restarted(config);
  // Static fields survive the new engine, so balances and vehicle unlocks are wiped first;
  // otherwise the checks on them could pass on values left in memory.
  PlayerData::coins = PlayerData::diamonds = 0;
  PlayerData::unlockedVehicle.fill(false);
  Load();
  EXPECT_EQ(PlayerData::coins, 420);
  EXPECT_EQ(PlayerData::diamonds, 17);
  EXPECT_TRUE(PlayerData::facebookLike && PlayerData::twitterFollow);
  EXPECT_EQ(PlayerData::coinMultiplier, 10);
  EXPECT_EQ(PlayerData::highscoreLevel[4], 2500);
  EXPECT_TRUE(PlayerData::unlockedVehicle[7]);
  EXPECT_TRUE(PlayerData::unlockedVehicle[13]);  // premium: forced again
  EXPECT_TRUE(PlayerData::unlockedLevel[3]);
  EXPECT_TRUE(PlayerData::unlockedCharacter[2]);
  EXPECT_FALSE(PlayerData::unlockedCharacter[5]);
  EXPECT_EQ(PlayerData::currentEnemy[1], 8);
  EXPECT_EQ(PlayerData::currentGhost[0], 9);
  EXPECT_EQ(*PlayerData::upgradeLevel[7], (PlayerData::UpgradeLevels{1, 2, 3, 4, 5}));
}

TEST_F(PlayerDataTest, OutOfRangeIndicesAreRefusedAndLogged) {
  Load();
  PlayerData::SetHighscoreDistance(5, 100);
  PlayerData::SetUnlockedVehicle(-1, true);
  PlayerData::SetUnlockedVehicle(30, true);
  PlayerData::SetCurrentGhost(9, 1);
  EXPECT_FALSE(PlayerData::UpdateUpgradeLevel(30, std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_FALSE(PlayerPrefs::HasKey("Distance5"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Unlocked30"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Engine30"));
  // One line per refused call: level 5, vehicles -1 and 30, ghost level 9, and the upgrade of
  // vehicle 30. Levels run from 0 to 4 and vehicles from 0 to 29.
  EXPECT_EQ(log.Count("is outside"), 5u);
}

// Unlike UpdateUpgradeLevel, this setter neither creates an array nor writes keys. Vehicle 2 is
// locked and has no array, so the call is refused; vehicle 0 has one from the load.
TEST_F(PlayerDataTest, SetUpgradeLevelChangesMemoryOnlyAndNeedsAnArray) {
  Load();
  EXPECT_FALSE(PlayerData::SetUpgradeLevel(2, {1, 1, 1, 1, 1}));
  EXPECT_FALSE(PlayerData::upgradeLevel[2].has_value());
  EXPECT_TRUE(log.Contains("PlayerData.SetUpgradeLevel: vehicle 2 has no upgrade levels yet"));
  EXPECT_TRUE(PlayerData::SetUpgradeLevel(0, {4, -1, 2, 0, 1}));
  EXPECT_EQ(*PlayerData::upgradeLevel[0], (PlayerData::UpgradeLevels{4, -1, 2, 0, 1}));
  EXPECT_FALSE(PlayerPrefs::HasKey("Engine0"));
}

// A shorter input replaces only the leading slots. Which entries reach the settings depends on the
// field: -1 ghosts and false flags are skipped, while a highscore of 0 is written.
TEST_F(PlayerDataTest, BulkReplaceCopiesFromTheStartAndWritesOnlyInformativeEntries) {
  PlayerPrefs::SetInt("VehicleGhost0", 3);
  PlayerPrefs::SetInt("Unlocked1", 1);
  PlayerPrefs::SetInt("Distance4", 900);
  Load();

  ASSERT_TRUE(PlayerData::UpdateCurrentGhost(std::vector<int>{-1, 4}));
  EXPECT_EQ(PlayerData::currentGhost[0], -1);
  // Memory now holds -1 but the key keeps 3, so the two differ after such an update.
  EXPECT_EQ(PlayerPrefs::GetInt("VehicleGhost0"), 3);  // -1 is not written
  EXPECT_EQ(PlayerPrefs::GetInt("VehicleGhost1"), 4);

  ASSERT_TRUE(PlayerData::UpdateUnlockedVehicle(std::vector<bool>{true, false, true}));
  EXPECT_FALSE(PlayerData::unlockedVehicle[1]);
  EXPECT_EQ(PlayerPrefs::GetInt("Unlocked1"), 1);  // false is not written
  EXPECT_EQ(PlayerPrefs::GetInt("Unlocked2"), 1);
  EXPECT_TRUE(PlayerData::unlockedVehicle[13]);    // beyond the incoming array: unchanged

  ASSERT_TRUE(PlayerData::UpdateHighscoreLevel(std::vector<int>{0, 10}));
  EXPECT_EQ(PlayerPrefs::GetInt("Distance0", -1), 0);  // 0 carries information
  EXPECT_EQ(PlayerData::highscoreLevel[4], 900);

  // The byte overload takes packed ints, here 20 bytes for five enemies, and unpacks them before
  // the same kind of replace.
  const std::vector<std::uint8_t> enemies = PlayerData::IntArrayToByteArray(std::vector<int>{2, 0, 5, 1, 8});
  ASSERT_TRUE(PlayerData::UpdateCurrentEnemy(enemies));
  EXPECT_EQ(PlayerData::currentEnemy, (std::array<int, 5>{2, 0, 5, 1, 8}));
  EXPECT_EQ(PlayerPrefs::GetInt("GhostEnemy4"), 8);

  // In the byte form any non-zero value means unlocked and is stored as 1, in contrast to
  // SetUnlockedCharacter, which stores its number unchanged.
  ASSERT_TRUE(PlayerData::UpdateUnlockedCharacter(std::vector<std::uint8_t>{0, 7}));
  EXPECT_TRUE(PlayerData::unlockedCharacter[1]);
  EXPECT_EQ(PlayerPrefs::GetInt("CharacterUnlocked1"), 1);
  ASSERT_TRUE(PlayerData::UpdateUnlockedLevel(std::vector<bool>{true, true}));
  EXPECT_TRUE(PlayerData::unlockedLevel[1]);
}

// A refused replace changes neither a field nor a key.
TEST_F(PlayerDataTest, BulkReplaceRefusesOversizedAndRaggedInput) {
  Load();
  // The tuple holds copies of the arrays, so it keeps the state from before the calls below.
  const auto before = std::make_tuple(PlayerData::highscoreLevel, PlayerData::unlockedVehicle, PlayerData::unlockedLevel,
                                      PlayerData::unlockedCharacter, PlayerData::currentEnemy, PlayerData::currentGhost);
  const std::vector<int> sixInts(6, 1);
  const std::vector<bool> sixFlags(6, true), thirtyOneFlags(31, true);
  const std::vector<std::uint8_t> sixPackedInts = PlayerData::IntArrayToByteArray(sixInts);
  // Seven bytes contain one whole int and three left over; the input is refused outright instead
  // of using that int. For flags a byte is one entry, so 31 bytes are simply one too many.
  const std::vector<std::uint8_t> ragged(7, 1), thirtyOneBytes(31, 1);
  // The updates run while this table is being built, before any check, so a single comparison of
  // the fields afterwards covers the whole batch.
  const std::pair<const char*, bool> refusals[] = {
      {"highscores", PlayerData::UpdateHighscoreLevel(sixInts)},
      {"packed highscores", PlayerData::UpdateHighscoreLevel(sixPackedInts)},
      {"ragged highscores", PlayerData::UpdateHighscoreLevel(ragged)},
      {"vehicles", PlayerData::UpdateUnlockedVehicle(thirtyOneFlags)},
      {"packed vehicles", PlayerData::UpdateUnlockedVehicle(thirtyOneBytes)},
      {"levels", PlayerData::UpdateUnlockedLevel(sixFlags)},
      {"characters", PlayerData::UpdateUnlockedCharacter(thirtyOneBytes)},
      {"enemies", PlayerData::UpdateCurrentEnemy(sixInts)},
      {"ragged enemies", PlayerData::UpdateCurrentEnemy(ragged)},
      {"ghosts", PlayerData::UpdateCurrentGhost(sixPackedInts)},
      {"ragged ghosts", PlayerData::UpdateCurrentGhost(ragged)},
  };
  for (const auto& [what, accepted] : refusals) EXPECT_FALSE(accepted) << what;
  EXPECT_EQ(before, std::make_tuple(PlayerData::highscoreLevel, PlayerData::unlockedVehicle, PlayerData::unlockedLevel,
                                    PlayerData::unlockedCharacter, PlayerData::currentEnemy, PlayerData::currentGhost));
  // These are leading slots, which a loop that copied until it ran out of room would already have
  // written.
  for (const char* key : {"Distance0", "Unlocked1", "LevelUnlocked1", "CharacterUnlocked0", "GhostEnemy0", "VehicleGhost0"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  }
  EXPECT_TRUE(log.Contains("PlayerData.UpdateHighscoreLevel: 6 entries for 5 slots; nothing changed"));
  EXPECT_TRUE(log.Contains("PlayerData.UpdateCurrentEnemy: 7 bytes are not whole 4-byte ints; nothing changed"));
}

TEST_F(PlayerDataTest, UpdateUpgradeLevelCreatesTheArrayAndWritesAllFiveKeys) {
  Load();
  ASSERT_FALSE(PlayerData::upgradeLevel[8].has_value());
  // Vehicle 8 is locked and has no array, and the update makes one from the 20 packed bytes. Here
  // -1 and 0 are written too, unlike the skipped entries of the other bulk updates.
  ASSERT_TRUE(PlayerData::UpdateUpgradeLevel(8, PlayerData::IntArrayToByteArray(std::vector<int>{5, -1, 0, 2, 15})));
  EXPECT_EQ(*PlayerData::upgradeLevel[8], (PlayerData::UpgradeLevels{5, -1, 0, 2, 15}));
  const std::pair<const char*, int> keys[] = {
      {"Engine8", 5}, {"Suspension8", -1}, {"Wheel8", 0}, {"WheelDrive8", 2}, {"Gas8", 15}};
  // 99 lies outside the level range, so a missing key cannot pass for a stored one.
  for (const auto& [key, value] : keys) EXPECT_EQ(PlayerPrefs::GetInt(key, 99), value) << key;

  // Exactly five levels are required. Four ints, the same count as 16 bytes, and six ints are all
  // refused, and the array from the earlier update stays as it was.
  EXPECT_FALSE(PlayerData::UpdateUpgradeLevel(8, std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(PlayerData::UpdateUpgradeLevel(8, std::vector<std::uint8_t>(16, 0)));
  EXPECT_FALSE(PlayerData::UpdateUpgradeLevel(9, std::vector<int>(6, 1)));
  EXPECT_EQ(*PlayerData::upgradeLevel[8], (PlayerData::UpgradeLevels{5, -1, 0, 2, 15}));
  EXPECT_FALSE(PlayerData::upgradeLevel[9].has_value());
}

TEST(PlayerDataPackingTest, IntsAreLittleEndianAndBoolsOneBytePerFlag) {
  const std::vector<int> ints = {1, -2, 0x01020304, INT_MIN};
  const std::vector<std::uint8_t> packed = PlayerData::IntArrayToByteArray(ints);
  // Lowest byte first: -2 is 0xfffffffe and gives fe ff ff ff, and INT_MIN is 0x80000000 and gives
  // 00 00 00 80.
  EXPECT_EQ(packed, (std::vector<std::uint8_t>{1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 4, 3, 2, 1, 0, 0, 0, 0x80}));
  EXPECT_EQ(PlayerData::ByteArrayToIntArray(packed), ints);
  // Six bytes hold one int, and the two left over are dropped. The converter is lenient here, so
  // the updates have to reject ragged input themselves.
  EXPECT_EQ(PlayerData::ByteArrayToIntArray(std::vector<std::uint8_t>{7, 0, 0, 0, 9, 9}), std::vector<int>{7});
  EXPECT_EQ(PlayerData::BoolArrayToByteArray({true, false, true}), (std::vector<std::uint8_t>{1, 0, 1}));
  EXPECT_EQ(PlayerData::ByteArrayToBoolArray(std::vector<std::uint8_t>{0, 2, 255}), (std::vector<bool>{false, true, true}));
}

TEST(PlayerDataPackingTest, PremiumIndexListIsFixed) {
  // The list is not tied to the number of vehicle slots, as 30 and 65 are premium too. A negative
  // number is answered with false, even where its positive twin is listed.
  const std::pair<int, bool> cases[] = {{12, false}, {13, true}, {29, true}, {30, true}, {31, false},
                                        {65, true},  {66, false}, {0, false}, {-13, false}};
  for (const auto& [index, premium] : cases) EXPECT_EQ(PlayerData::IsPremiumIndex(index), premium) << index;
}

TEST_F(PlayerDataTest, BalancesReportAchievementsAndCloudValuesThroughTheServicesHook) {
  std::vector<std::string> unlocked;
  std::vector<std::pair<std::string, float>> cloud;
  // The key arrives as a view, so it is copied into a string that can outlast the call.
  PlayerData::services.unlockAchievement = [&](std::string_view key) { unlocked.emplace_back(key); };
  PlayerData::services.setCloudFloat = [&](std::string_view key, float value) { cloud.emplace_back(key, value); };
  struct BalanceCase {
    void (*set)(int);
    int value;
    std::vector<std::string> expected;
  };
  // A setter reports only the highest tier reached: a million coins do not name the 10,000 tier
  // again. Nor does it remember earlier reports, since 999,999 repeats the achievement that 10,000
  // had already given.
  const BalanceCase cases[] = {
      {PlayerData::SetCoins, 9'999, {}},
      {PlayerData::SetCoins, 10'000, {"the_local_hustler"}},
      {PlayerData::SetCoins, 999'999, {"the_local_hustler"}},
      {PlayerData::SetCoins, 1'000'000, {"the_transcontinental_tycoon"}},
      {PlayerData::SetDiamonds, 999, {}},
      {PlayerData::SetDiamonds, 1'000, {"the_diamond_noble"}},
      {PlayerData::SetDiamonds, 100'000, {"the_jewel_sovereign"}},
  };
  for (const BalanceCase& c : cases) {
    unlocked.clear();
    cloud.clear();
    c.set(c.value);
    EXPECT_EQ(unlocked, c.expected) << c.value;
    // Both lists are emptied before a call, so this means exactly one cloud value per set, even
    // below the first tier.
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].first, c.set == PlayerData::SetCoins ? "coins" : "diamonds");
    EXPECT_FLOAT_EQ(cloud[0].second, static_cast<float>(c.value));
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1'000'000);
  EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 100'000);
}

TEST_F(PlayerDataTest, AssetOfTheWorkedExample) {
  PlayerData::AndroidData snapshot;
  snapshot.coins = 500;
  snapshot.diamonds = 3;
  snapshot.unlockedVehicle.assign(30, false);
  snapshot.unlockedVehicle[0] = true;
  snapshot.upgradeLevel.assign(30, std::nullopt);
  // 500 coins plus 3 diamonds at 100 each. Vehicle 0 is owned but adds nothing, and premium
  // vehicles are absent because this record was built by hand and not by a load.
  EXPECT_EQ(PlayerData::CalculateAsset(snapshot), 800);
  EXPECT_TRUE(log.Contains("Total Asset : 800"));
}

TEST_F(PlayerDataTest, AssetCountsOwnedVehiclesTheirUpgradesAndUpgradedLockedOnes) {
  // Prices lose their fraction: 1200.9 counts as 1200, 7.9 diamonds as 7 and 2.99 as 2. The 50 on
  // the free vehicle is ignored.
  PlayerData::SetVehicleSpecs({Priced(PriceType::Coins, 1200.9f, 500), Priced(PriceType::Diamond, 7.9f),
                               Priced(PriceType::Premium, 2.99f), Priced(PriceType::Free, 50),
                               Priced(PriceType::Coins, 40'000)});
  PlayerData::AndroidData snapshot;
  snapshot.unlockedVehicle = {true, true, false, true, false, true};  // slot 5 has no specs
  // The level list is shorter than the unlock list, and vehicles past its end count as having no
  // upgrades. Slot 2 is locked, but its array of zeros is enough to bring in its price.
  snapshot.upgradeLevel = {std::vector<int>{3, -1, 0, 0, 3}, std::nullopt, std::vector<int>{0, 0, 0, 0, 0}};
  // 1200 + engine 500+700+960 + gas 300+420+580, 7 x 100, 2 x 10,000, free, locked without levels.
  EXPECT_EQ(PlayerData::CalculateAsset(snapshot), 1200 + 2160 + 1300 + 700 + 20'000);

  // Levels past the maximum count as the maximum; a short level array counts what it has.
  snapshot.unlockedVehicle = {true};
  snapshot.upgradeLevel = {std::vector<int>{40}};
  const int fifteenSteps = PlayerData::CalculateAsset(snapshot);
  snapshot.upgradeLevel = {std::vector<int>{15}};
  EXPECT_EQ(PlayerData::CalculateAsset(snapshot), fifteenSteps);
  // Guards against both sums being equal merely because upgrades were left out: the vehicle alone
  // is worth 1200.
  EXPECT_GT(fifteenSteps, 1200);

  // A record from elsewhere cannot wrap the total round to a small or negative figure.
  snapshot.coins = INT_MAX;
  // Ten diamonds add 1,000 to coins already at INT_MAX, so the sum has to stop at the limit.
  snapshot.diamonds = 10;
  EXPECT_EQ(PlayerData::CalculateAsset(snapshot), INT_MAX);
}

}  // namespace
