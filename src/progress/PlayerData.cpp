/*
 * Holds the player's progress in static members and mirrors it to the settings store.
 * LoadLocalData fills the members from the store and has to run before they are relied on; after
 * that the single setters and the bulk Update methods change memory and write the matching keys,
 * and coins and diamonds are also reported through the services hook. Packed bytes are decoded
 * first and then take the same path as plain values. CalculateAsset stands apart: it prices a
 * snapshot handed to it, using the shared vehicle specs, and does not read the live progress.
 */
#include "progress/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/settings.h"
#include "progress/BackupRestore.h"
#include "scenes/VehicleContent.h"

using platform::Debug;
using platform::PlayerPrefs;

namespace {

// Stored keys: never rename.
constexpr std::array<std::string_view, PlayerData::UPGRADE_STATS> kUpgradeKeys = {"Engine", "Suspension", "Wheel",
                                                                                   "WheelDrive", "Gas"};
// Vehicle indices that LoadLocalData gives upgrade levels even when the vehicle is not unlocked.
// The list is independent of the specs, so it also works when those could not be read.
constexpr std::array<int, 18> kPremiumIndices = {13, 16, 18, 20, 25, 29, 30, 32, 35,
                                                 39, 40, 41, 44, 47, 52, 59, 60, 65};
constexpr int kLocalHustlerCoins = 10'000;
constexpr int kTycoonCoins = 1'000'000;
constexpr int kDiamondNobleDiamonds = 1'000;
constexpr int kJewelSovereignDiamonds = 100'000;
constexpr int kPremiumWeight = 10'000;  // coins per unit of a premium vehicle's price

std::string IndexedKey(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

bool ReadFlag(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }

// A stored balance below 0 was never paid out by the game: it counts as nothing.
int ReadBalance(std::string_view key) {
  const int stored = PlayerPrefs::GetInt(key, 0);
  if (stored >= 0) return stored;
  Debug::LogError("PlayerData: stored " + std::string(key) + " " + std::to_string(stored) + " is negative; using 0");
  return 0;
}

// Upgrade levels go into the vehicle's physics as they are, so one outside 0..15 (a
// damaged or edited store, a record from elsewhere) would make an impossible vehicle.
// -1 is kept: it marks a stat the vehicle does not have.
int UsableLevel(std::string_view key, int level) {
  if (level == PlayerData::NOT_FITTED || (level >= 0 && level <= PlayerData::MAX_UPGRADE_LEVEL)) return level;
  // The nearest end of the range is taken: 20 becomes 15 and -3 becomes 0.
  const int usable = std::clamp(level, 0, PlayerData::MAX_UPGRADE_LEVEL);
  Debug::LogError("PlayerData: upgrade level " + std::to_string(level) + " of " + std::string(key) +
                  " is outside 0.." + std::to_string(PlayerData::MAX_UPGRADE_LEVEL) + "; using " +
                  std::to_string(usable));
  return usable;
}

// The array's size is deduced as N, so the loop covers exactly the live array, and a key that was
// never stored yields defaultValue.
template <std::size_t N>
void LoadInts(std::array<int, N>& live, std::string_view prefix, int defaultValue) {
  for (std::size_t i = 0; i < N; ++i) live[i] = PlayerPrefs::GetInt(IndexedKey(prefix, static_cast<int>(i)), defaultValue);
}

template <std::size_t N>
void LoadFlags(std::array<bool, N>& live, std::string_view prefix) {
  for (std::size_t i = 0; i < N; ++i) live[i] = ReadFlag(IndexedKey(prefix, static_cast<int>(i)));
}

// Indices come from callers inside the game; one outside the arrays is a bug, refused
// loudly instead of writing past the end.
bool IndexInRange(std::string_view operation, int index, std::size_t size) {
  // The sign is tested before the cast, because a negative index turned into an unsigned size
  // would be a huge number.
  if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
  Debug::LogError("PlayerData." + std::string(operation) + ": index " + std::to_string(index) + " is outside 0.." +
                  std::to_string(size - 1) + "; nothing changed");
  return false;
}

// These overloads let ReplaceFromStart treat ints and flags alike. The bool form of StoredValue
// can return a plain 1 because it is reached only for flags that are true.
bool CarriesInformation(int value) { return value >= 0; }
bool CarriesInformation(bool value) { return value; }
int StoredValue(int value) { return value; }
int StoredValue(bool) { return 1; }

// Negative ints and false flags are not written: their old keys stay as they were.
template <class T, std::size_t N>
bool ReplaceFromStart(std::string_view operation, std::array<T, N>& live, const std::vector<T>& incoming,
                      std::string_view prefix) {
  // The length is checked before anything is copied, so a refusal leaves memory and store
  // untouched. A shorter list is accepted and replaces just the first entries; the slots after it
  // keep their values.
  if (incoming.size() > N) {
    Debug::LogError("PlayerData." + std::string(operation) + ": " + std::to_string(incoming.size()) +
                    " entries for " + std::to_string(N) + " slots; nothing changed");
    return false;
  }
  std::copy(incoming.begin(), incoming.end(), live.begin());
  for (std::size_t i = 0; i < incoming.size(); ++i) {
    if (CarriesInformation(incoming[i])) PlayerPrefs::SetInt(IndexedKey(prefix, static_cast<int>(i)), StoredValue(incoming[i]));
  }
  return true;
}

std::optional<std::vector<int>> UnpackInts(std::string_view operation, std::span<const std::uint8_t> packed) {
  // ByteArrayToIntArray ignores a trailing partial group, so a cut-off array has to be caught
  // here: 10 bytes are refused rather than read as two ints.
  if (packed.size() % 4 == 0) return PlayerData::ByteArrayToIntArray(packed);
  Debug::LogError("PlayerData." + std::string(operation) + ": " + std::to_string(packed.size()) +
                  " bytes are not whole 4-byte ints; nothing changed");
  return std::nullopt;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Truncated toward zero; NaN counts as nothing.
std::int64_t WholeAmount(float amount) {
  constexpr double kLimit = 1e15;
  // The comparison is negated on purpose: every comparison with NaN is false, so NaN takes this
  // return, as do infinities and amounts of 1e15 or more. Casting NaN or infinity to an integer
  // would be undefined.
  if (!(std::abs(amount) < kLimit)) return 0;
  return static_cast<std::int64_t>(amount);
}

// An empty optional means that no specs have been set or loaded yet, which differs from a list
// that is empty. Specs and SetVehicleSpecs share this one slot.
std::optional<std::vector<VehicleSpecs>>& SpecsSlot() {
  static std::optional<std::vector<VehicleSpecs>> specs;
  return specs;
}

// Without readable vehicle content nothing counts as premium and vehicles are worth 0.
const std::vector<VehicleSpecs>& Specs() {
  // The returned reference points into the slot, so it must not be held across a call to
  // SetVehicleSpecs.
  std::optional<std::vector<VehicleSpecs>>& slot = SpecsSlot();
  if (!slot) {
    ContentLoad<std::vector<VehicleSpecs>> loaded = VehicleContent::LoadAllSpecs();
    if (!loaded.ok()) Debug::LogError("PlayerData: no vehicle specs: " + loaded.error);
    slot = std::move(loaded.value);
  }
  return *slot;
}

void Unlock(std::string_view achievementKey) {
  if (PlayerData::services.unlockAchievement) PlayerData::services.unlockAchievement(achievementKey);
}

// A float holds whole numbers exactly up to 16,777,216; the report rounds larger balances, while
// the local key keeps the exact int.
void SetCloudFloat(std::string_view cloudKey, int value) {
  if (PlayerData::services.setCloudFloat) PlayerData::services.setCloudFloat(cloudKey, static_cast<float>(value));
}

}  // namespace

// Specs given before LoadLocalData decide which vehicles it unlocks as premium. Given later, they
// do not change unlocks that were already loaded.
void PlayerData::SetVehicleSpecs(std::vector<VehicleSpecs> specs) { SpecsSlot() = std::move(specs); }

void PlayerData::LoadLocalData() {
  // A restore cut short by a crash is finished (or undone) before anything reads it.
  backup_restore::Finish();
  coins = ReadBalance("Cash");
  diamonds = ReadBalance("Diamonds");
  facebookLike = ReadFlag("LikedFacebook");
  twitterFollow = ReadFlag("FollowedTwitter");
  coinMultiplier = PlayerPrefs::GetInt("CoinMultiplier", 0);
  LoadInts(highscoreLevel, "Distance", 0);
  LoadFlags(unlockedVehicle, "Unlocked");
  // The first vehicle is owned from the start. This has to follow LoadFlags, which sets the slot
  // to false when no key is stored.
  unlockedVehicle[0] = true;
  // The specs list may be shorter or longer than the live array, so the loop stops at the smaller
  // of the two. Premium unlocks are set in memory only and worked out again on each load.
  const std::vector<VehicleSpecs>& specs = Specs();
  for (std::size_t i = 0; i < std::min<std::size_t>(specs.size(), VEHICLES); ++i) {
    if (specs[i].IsPremium()) unlockedVehicle[i] = true;
  }
  LoadFlags(unlockedLevel, "LevelUnlocked");
  unlockedLevel[0] = true;
  LoadInts(currentEnemy, "GhostEnemy", 0);
  // The default is -1 because 0 is a real vehicle index; a level without a stored key must not
  // appear to have a ghost of vehicle 0.
  LoadInts(currentGhost, "VehicleGhost", -1);
  LoadFlags(unlockedCharacter, "CharacterUnlocked");
  for (int i = 0; i < VEHICLES; ++i) {
    // Clearing first matters when progress is loaded again: a vehicle that no longer qualifies
    // must not keep levels from the earlier load.
    upgradeLevel[i].reset();
    if (!unlockedVehicle[i] && !IsPremiumIndex(i)) continue;
    UpgradeLevels& levels = upgradeLevel[i].emplace();
    for (int stat = 0; stat < UPGRADE_STATS; ++stat) {
      // The key joins the stat's name and the vehicle index, so stat 0 of vehicle 3 is "Engine3".
      // A missing key means level 0.
      const std::string key = IndexedKey(kUpgradeKeys[stat], i);
      levels[stat] = UsableLevel(key, PlayerPrefs::GetInt(key, 0));
    }
  }
  // The race end counts every race on from here; without the stored count it would
  // start again from 0 in every process.
  Database::rateCount = PlayerPrefs::GetInt("RateCount", 0);
  // Set last, so the flag is not raised while part of the progress is still unread.
  Database::dataLoaded = true;
}

void PlayerData::SetCoins(int coin) {
  coins = coin;
  PlayerPrefs::SetInt("Cash", coin);
  SetCloudFloat("coins", coin);
  // Only the highest threshold reached is reported: 1,500,000 coins report the tycoon achievement
  // and not the hustler one as well. The report is repeated on every call above a threshold, since
  // nothing here remembers earlier ones.
  if (coin >= kTycoonCoins) {
    Unlock("the_transcontinental_tycoon");
  } else if (coin >= kLocalHustlerCoins) {
    Unlock("the_local_hustler");
  }
}

void PlayerData::SetDiamonds(int value) {
  diamonds = value;
  PlayerPrefs::SetInt("Diamonds", value);
  SetCloudFloat("diamonds", value);
  // The same rule with the diamond thresholds: 1,000 to 99,999 report the noble achievement, and
  // 100,000 or more the sovereign one alone.
  if (value >= kJewelSovereignDiamonds) {
    Unlock("the_jewel_sovereign");
  } else if (value >= kDiamondNobleDiamonds) {
    Unlock("the_diamond_noble");
  }
}

void PlayerData::SetFacebookLike() {
  facebookLike = true;
  PlayerPrefs::SetInt("LikedFacebook", 1);
}

void PlayerData::SetTwitterFollow() {
  twitterFollow = true;
  PlayerPrefs::SetInt("FollowedTwitter", 1);
}

void PlayerData::SetCoinMultiplier(int value) {
  coinMultiplier = value;
  PlayerPrefs::SetInt("CoinMultiplier", value);
}

// The distance replaces the old one without a comparison, so the caller must have decided that it
// is a new best.
void PlayerData::SetHighscoreDistance(int level, int distance) {
  if (!IndexInRange("SetHighscoreDistance", level, highscoreLevel.size())) return;
  highscoreLevel[level] = distance;
  PlayerPrefs::SetInt(IndexedKey("Distance", level), distance);
}

// Unlocking does not create upgrade levels. SetUpgradeLevel refuses the vehicle until
// UpdateUpgradeLevel or the next load has made its array.
void PlayerData::SetUnlockedVehicle(int index, bool unlockValue) {
  if (!IndexInRange("SetUnlockedVehicle", index, unlockedVehicle.size())) return;
  unlockedVehicle[index] = unlockValue;
  PlayerPrefs::SetInt(IndexedKey("Unlocked", index), unlockValue ? 1 : 0);
}

void PlayerData::SetUnlockedLevel(int index) {
  if (!IndexInRange("SetUnlockedLevel", index, unlockedLevel.size())) return;
  unlockedLevel[index] = true;
  PlayerPrefs::SetInt(IndexedKey("LevelUnlocked", index), 1);
}

// The int is stored as given, but only 1 counts as unlocked. ReadFlag applies the same test on
// loading, so memory and store agree for other values too.
void PlayerData::SetUnlockedCharacter(int index, int unlockValue) {
  if (!IndexInRange("SetUnlockedCharacter", index, unlockedCharacter.size())) return;
  unlockedCharacter[index] = unlockValue == 1;
  PlayerPrefs::SetInt(IndexedKey("CharacterUnlocked", index), unlockValue);
}

void PlayerData::SetCurrentEnemy(int index, int val) {
  if (!IndexInRange("SetCurrentEnemy", index, currentEnemy.size())) return;
  currentEnemy[index] = val;
  PlayerPrefs::SetInt(IndexedKey("GhostEnemy", index), val);
}

// A -1 is written to the store here, whereas the bulk UpdateCurrentGhost skips the keys of
// negative entries.
void PlayerData::SetCurrentGhost(int index, int val) {
  if (!IndexInRange("SetCurrentGhost", index, currentGhost.size())) return;
  currentGhost[index] = val;
  PlayerPrefs::SetInt(IndexedKey("VehicleGhost", index), val);
}

// The levels are taken as they are, without the clamping that UpdateUpgradeLevel does, so the
// caller must pass usable ones.
bool PlayerData::SetUpgradeLevel(int index, const UpgradeLevels& upgradeArray) {
  if (!IndexInRange("SetUpgradeLevel", index, upgradeLevel.size())) return false;
  if (!upgradeLevel[index]) {
    Debug::LogError("PlayerData.SetUpgradeLevel: vehicle " + std::to_string(index) + " has no upgrade levels yet");
    return false;
  }
  *upgradeLevel[index] = upgradeArray;
  return true;
}

// Each of the bulk updates passes its own name for the log, its live array and its key prefix to
// ReplaceFromStart, which does the checking and writing. The prefix must match the one
// LoadLocalData reads.
bool PlayerData::UpdateHighscoreLevel(const std::vector<int>& values) {
  return ReplaceFromStart("UpdateHighscoreLevel", highscoreLevel, values, "Distance");
}
bool PlayerData::UpdateHighscoreLevel(std::span<const std::uint8_t> packed) {
  const auto values = UnpackInts("UpdateHighscoreLevel", packed);
  // When unpacking failed, the empty optional ends the expression with false and the live array is
  // not touched.
  return values && UpdateHighscoreLevel(*values);
}

bool PlayerData::UpdateUnlockedVehicle(const std::vector<bool>& values) {
  return ReplaceFromStart("UpdateUnlockedVehicle", unlockedVehicle, values, "Unlocked");
}
bool PlayerData::UpdateUnlockedVehicle(std::span<const std::uint8_t> packed) {
  // One byte is one flag, so any byte count can be decoded; a list that is too long is refused by
  // the vector overload.
  return UpdateUnlockedVehicle(ByteArrayToBoolArray(packed));
}

bool PlayerData::UpdateUnlockedLevel(const std::vector<bool>& values) {
  return ReplaceFromStart("UpdateUnlockedLevel", unlockedLevel, values, "LevelUnlocked");
}
bool PlayerData::UpdateUnlockedLevel(std::span<const std::uint8_t> packed) {
  return UpdateUnlockedLevel(ByteArrayToBoolArray(packed));
}

bool PlayerData::UpdateUnlockedCharacter(const std::vector<bool>& values) {
  return ReplaceFromStart("UpdateUnlockedCharacter", unlockedCharacter, values, "CharacterUnlocked");
}
bool PlayerData::UpdateUnlockedCharacter(std::span<const std::uint8_t> packed) {
  return UpdateUnlockedCharacter(ByteArrayToBoolArray(packed));
}

bool PlayerData::UpdateCurrentEnemy(const std::vector<int>& values) {
  return ReplaceFromStart("UpdateCurrentEnemy", currentEnemy, values, "GhostEnemy");
}
bool PlayerData::UpdateCurrentEnemy(std::span<const std::uint8_t> packed) {
  const auto values = UnpackInts("UpdateCurrentEnemy", packed);
  return values && UpdateCurrentEnemy(*values);
}

bool PlayerData::UpdateCurrentGhost(const std::vector<int>& values) {
  return ReplaceFromStart("UpdateCurrentGhost", currentGhost, values, "VehicleGhost");
}
bool PlayerData::UpdateCurrentGhost(std::span<const std::uint8_t> packed) {
  const auto values = UnpackInts("UpdateCurrentGhost", packed);
  return values && UpdateCurrentGhost(*values);
}

bool PlayerData::UpdateUpgradeLevel(int idx, std::span<const int> values) {
  if (!IndexInRange("UpdateUpgradeLevel", idx, upgradeLevel.size())) return false;
  // Checked before the array below is created, so a refused call does not leave the vehicle with
  // new levels.
  if (values.size() != UPGRADE_STATS) {
    Debug::LogError("PlayerData.UpdateUpgradeLevel: " + std::to_string(values.size()) +
                    " levels instead of 5; nothing changed");
    return false;
  }
  // A vehicle without levels gets an array of zeros first, and the loop then overwrites every
  // stat.
  UpgradeLevels& levels = upgradeLevel[idx] ? *upgradeLevel[idx] : upgradeLevel[idx].emplace(UpgradeLevels{});
  for (int stat = 0; stat < UPGRADE_STATS; ++stat) {
    const std::string key = IndexedKey(kUpgradeKeys[stat], idx);
    // The clamped level goes to memory and to the store alike, so a later load reads the same
    // value and logs nothing. NOT_FITTED is written as -1, since it has to survive a restart.
    levels[stat] = UsableLevel(key, values[stat]);
    PlayerPrefs::SetInt(key, levels[stat]);
  }
  return true;
}

bool PlayerData::UpdateUpgradeLevel(int idx, std::span<const std::uint8_t> packed) {
  if (packed.size() != UPGRADE_STATS * 4) {
    Debug::LogError("PlayerData.UpdateUpgradeLevel: " + std::to_string(packed.size()) +
                    " bytes instead of 20; nothing changed");
    return false;
  }
  // The explicit span of ints selects the other overload. The temporary vector behind it lives
  // until the end of this statement, so the span stays valid during the call.
  return UpdateUpgradeLevel(idx, std::span<const int>(ByteArrayToIntArray(packed)));
}

bool PlayerData::IsPremiumIndex(int val) {
  return std::find(kPremiumIndices.begin(), kPremiumIndices.end(), val) != kPremiumIndices.end();
}

std::vector<std::uint8_t> PlayerData::IntArrayToByteArray(std::span<const int> values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(values.size() * 4);
  for (const int value : values) {
    // The unsigned copy gives negative values a defined bit pattern to shift. 258 becomes the
    // bytes 2, 1, 0, 0, and -1 becomes four bytes of 255.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return bytes;
}

std::vector<int> PlayerData::ByteArrayToIntArray(std::span<const std::uint8_t> bytes) {
  // The division rounds down, so up to three leftover bytes are ignored; callers that need whole
  // groups check the length first.
  std::vector<int> values(bytes.size() / 4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint32_t bits = 0;
    // The group is read from its last byte to its first, so the first byte ends up lowest: 2, 1,
    // 0, 0 gives 258 again.
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | bytes[i * 4 + static_cast<std::size_t>(b)];
    values[i] = static_cast<int>(bits);
  }
  return values;
}

std::vector<std::uint8_t> PlayerData::BoolArrayToByteArray(const std::vector<bool>& values) {
  return std::vector<std::uint8_t>(values.begin(), values.end());
}

std::vector<bool> PlayerData::ByteArrayToBoolArray(std::span<const std::uint8_t> bytes) {
  std::vector<bool> values(bytes.size());
  std::transform(bytes.begin(), bytes.end(), values.begin(), [](std::uint8_t byte) { return byte != 0; });
  return values;
}

int PlayerData::VehicleValue(const VehicleSpecs& specs) {
  // The fraction is dropped before the weight is applied: a premium price of 4.99 counts as 4 and
  // gives 40,000 coins, and 25 diamonds give 2,500.
  const std::int64_t amount = WholeAmount(specs.price.amount);
  switch (specs.price.priceType) {
    case PriceType::Coins: return ClampToInt(amount);
    case PriceType::Diamond: return ClampToInt(amount * COINS_PER_DIAMOND);
    case PriceType::Premium: return ClampToInt(amount * kPremiumWeight);
    case PriceType::Free: return 0;
  }
  // Reached only when priceType holds a value outside the four cases; such a vehicle adds nothing.
  return 0;
}

// 64-bit sums clamped to the int range: a record from elsewhere cannot wrap the total.
std::int64_t PlayerData::UpgradeValue(std::span<const int> levels, int basePrice) {
  std::int64_t value = 0;
  const std::size_t stats = std::min<std::size_t>(levels.size(), UPGRADE_STATS);
  for (std::size_t stat = 0; stat < stats; ++stat) {
    // The cap also bounds the inner loop when a record carries a huge level. A level of -1 makes
    // the loop run zero times, so a stat that is not fitted costs nothing.
    const int bought = std::min(levels[stat], MAX_UPGRADE_LEVEL);
    // The price is asked for the level each step starts from: level 3 adds the prices at levels 0,
    // 1 and 2.
    for (int level = 0; level < bought; ++level) value += Database::GetPriceFromBase(static_cast<int>(stat), level, basePrice);
  }
  return value;
}

int PlayerData::CalculateAsset(const AndroidData& snapshot) {
  // Diamonds are widened before the multiplication, because 30,000,000 of them are worth
  // 3,000,000,000 coins, more than an int holds.
  std::int64_t total = snapshot.coins + static_cast<std::int64_t>(snapshot.diamonds) * COINS_PER_DIAMOND;
  const std::vector<VehicleSpecs>& specs = Specs();
  // The snapshot's lists and the specs may differ in length; a vehicle without specs has no price
  // and is left out.
  const std::size_t vehicles = std::min(snapshot.unlockedVehicle.size(), specs.size());
  for (std::size_t i = 0; i < vehicles; ++i) {
    const bool hasLevels = i < snapshot.upgradeLevel.size() && snapshot.upgradeLevel[i].has_value();
    // A vehicle with upgrade levels counts even when its unlock flag is false. The length test
    // comes first because upgradeLevel may be shorter than unlockedVehicle.
    if (!snapshot.unlockedVehicle[i] && !hasLevels) continue;
    total += VehicleValue(specs[i]);
    if (hasLevels) total += UpgradeValue(*snapshot.upgradeLevel[i], specs[i].baseUpgradePrice);
  }
  // Clamped once at the end, so the sum itself runs in 64 bits and a huge total becomes the
  // largest int instead of a negative number.
  const int asset = ClampToInt(total);
  Debug::Log("Total Asset : " + std::to_string(asset));
  return asset;
}
