#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ghost/GhostingData.h"
#include "platform/coroutine.h"
#include "race/Database.h"
#include "vehicle/VehicleSpecs.h"

// The player's persistent progress: balances, unlocks, upgrade levels, best distances,
// rival ladder and ghost vehicles. Class-wide state, loaded once per process from the
// settings store (LoadLocalData) and written through to it by every setter, key by key.
//
// Settings keys are part of every installed game's saved data: never rename them.
// Indexed keys are the prefix followed by the decimal index ("Distance3"); booleans are
// stored as 1 / 0 and read as true only for exactly 1.
class PlayerData {
 public:
  static constexpr int LEVELS = Database::LEVEL_COUNT;
  static constexpr int VEHICLES = Database::VEHICLE_COUNT;
  static constexpr int CHARACTERS = 30;
  static constexpr int UPGRADE_STATS = 5;   // engine, suspension, wheel, wheel drive, gas
  static constexpr int MAX_UPGRADE_LEVEL = 15;   // levels run from 0 to this
  static constexpr int NOT_FITTED = -1;          // the level of a stat the vehicle does not have
  static constexpr int COINS_PER_DIAMOND = 100;  // coin weight of a diamond in the asset total

  using UpgradeLevels = std::array<int, UPGRADE_STATS>;  // -1: the vehicle has no such stat

  // The backup record: a snapshot of the progress as the cloud save carries it.
  // Arrays may come from another device, so their lengths are not trusted.
  struct AndroidData {
    std::vector<int> highscoreLevel;
    std::vector<bool> unlockedVehicle;
    std::vector<bool> unlockedLevel;
    std::vector<int> currentEnemy;
    std::vector<int> currentGhost;
    int coins = 0;
    int diamonds = 0;
    bool facebookLike = false;
    bool twitterFollow = false;
    bool reserved = false;  // always false; keeps the member order of the stored record
    int coinMultiplier = 0;
    std::vector<bool> unlockedCharacter;
    std::vector<std::optional<std::vector<int>>> upgradeLevel;
    std::vector<std::optional<GhostingData>> ghostData;  // per level; present where the record carries a run
  };

  // Reached only while the game-services manager exists: it fills these in and clears
  // them when it goes. Unset, the store simply skips the report.
  struct ServicesHook {
    std::function<void(std::string_view achievementKey)> unlockAchievement;
    std::function<void(std::string_view cloudKey, float value)> setCloudFloat;
    std::function<void(std::string_view cloudKey, std::span<const std::uint8_t> bytes)> setCloudBytes;
    // After a restored record was applied: uploads it again when the manager is signed
    // in and migrating.
    std::function<void()> uploadRestoredSave;
  };
  static inline ServicesHook services;

  static inline std::array<int, LEVELS> highscoreLevel{};     // best distance per level, metres
  static inline std::array<bool, VEHICLES> unlockedVehicle{};
  static inline std::array<std::optional<UpgradeLevels>, VEHICLES> upgradeLevel{};
  static inline std::array<bool, LEVELS> unlockedLevel{};
  static inline std::array<int, LEVELS> currentEnemy{};       // next rival tier, 0..8
  static inline std::array<int, LEVELS> currentGhost{};       // vehicle of the stored ghost, -1 none
  static inline int coins = 0;
  static inline int diamonds = 0;
  static inline bool facebookLike = false;
  static inline bool twitterFollow = false;
  static inline int coinMultiplier = 0;  // races left whose coins are doubled
  static inline std::array<bool, CHARACTERS> unlockedCharacter{};

  // The vehicle specs by index, for premium unlocks and the asset total. The registry
  // may hand over its own; otherwise they are read from the vehicle content on first need.
  static void SetVehicleSpecs(std::vector<VehicleSpecs> specs);

  // Also loads the race counter of Database ("RateCount"). A stored negative balance
  // loads as 0 and an upgrade level outside 0..MAX_UPGRADE_LEVEL (other than NOT_FITTED)
  // as the nearest end of that range, each with a log line.
  static void LoadLocalData();

  static int GetCoins() { return coins; }
  static int GetDiamonds() { return diamonds; }
  static void SetCoins(int coin);
  static void SetDiamonds(int value);
  static void SetFacebookLike();
  static void SetTwitterFollow();
  static void SetCoinMultiplier(int value);
  static void SetHighscoreDistance(int level, int distance);
  static void SetUnlockedVehicle(int index, bool unlockValue);
  static void SetUnlockedLevel(int index);
  static void SetUnlockedCharacter(int index, int unlockValue);
  static void SetCurrentEnemy(int index, int val);
  static void SetCurrentGhost(int index, int val);
  // Memory only: the caller writes the one stat key it changed. False (and logged) when
  // the vehicle has no upgrade array yet.
  static bool SetUpgradeLevel(int index, const UpgradeLevels& upgradeArray);

  // Bulk replace from index 0; writes the keys of entries that carry information (ints
  // of 0 or more, true flags). Refused whole, returning false, when the incoming array
  // is longer than the live one or packed ints are not whole 4-byte groups.
  static bool UpdateHighscoreLevel(const std::vector<int>& values);
  static bool UpdateHighscoreLevel(std::span<const std::uint8_t> packed);
  static bool UpdateUnlockedVehicle(const std::vector<bool>& values);
  static bool UpdateUnlockedVehicle(std::span<const std::uint8_t> packed);
  static bool UpdateUnlockedLevel(const std::vector<bool>& values);
  static bool UpdateUnlockedLevel(std::span<const std::uint8_t> packed);
  static bool UpdateUnlockedCharacter(const std::vector<bool>& values);
  static bool UpdateUnlockedCharacter(std::span<const std::uint8_t> packed);
  static bool UpdateCurrentEnemy(const std::vector<int>& values);
  static bool UpdateCurrentEnemy(std::span<const std::uint8_t> packed);
  static bool UpdateCurrentGhost(const std::vector<int>& values);
  static bool UpdateCurrentGhost(std::span<const std::uint8_t> packed);
  // Replaces one vehicle's levels (creating the array) and writes all five stat keys.
  // Needs exactly five values (20 packed bytes); levels out of range are clamped as
  // LoadLocalData clamps them.
  static bool UpdateUpgradeLevel(int idx, std::span<const int> values);
  static bool UpdateUpgradeLevel(int idx, std::span<const std::uint8_t> packed);

  static bool IsPremiumIndex(int val);

  // --- the backup record (the cloud save; its stored form is progress/AndroidDataFile.h) ---
  // The record of the live store, with the player's ghost runs: a level whose ghost file
  // reads back carries its vehicle and run; one whose file does not carries -1 and an
  // empty recording. The live store is left as it is.
  static AndroidData BuildAndroidData();
  // BuildAndroidData's record as MS-NRBF bytes.
  static std::vector<std::uint8_t> GetAndroidData();
  // The timed routine that applies serialised record bytes to the local store (and its
  // ghost files), for the caller to start. A record that does not read back whole and
  // in range is refused, logged, and changes nothing. The apply itself is one step:
  // after a crash the store and the ghost files hold the old progress or the record's,
  // never a mix. With `reloadScene` the garage then says so and reloads.
  static platform::Routine ParseAndroidData(std::vector<std::uint8_t> incomingData, bool reloadScene);
  // Writes the per-key cloud layout of the live store through the services hook.
  static void UploadLocalData();

  // Ints as 4 little-endian bytes each; booleans as one byte, 1 or 0 (any non-zero
  // byte reads as true). Bytes written here are read by other devices.
  static std::vector<std::uint8_t> IntArrayToByteArray(std::span<const int> values);
  static std::vector<int> ByteArrayToIntArray(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> BoolArrayToByteArray(const std::vector<bool>& values);
  static std::vector<bool> ByteArrayToBoolArray(std::span<const std::uint8_t> bytes);

  // Coins + diamonds + the price of every owned (or upgraded) vehicle and of its bought
  // upgrade steps: the figure that decides whether local or cloud progress is ahead.
  static int CalculateAsset(const AndroidData& snapshot);
  // The coins paid for every bought upgrade step; levels past the maximum count as the
  // maximum, stats past the fifth not at all.
  static std::int64_t UpgradeValue(std::span<const int> levels, int basePrice);
  // One vehicle's purchase price in coins as the asset total counts it.
  static int VehicleValue(const VehicleSpecs& specs);

 private:
  // Applies a record that was read whole and in range: its keys in one settings batch,
  // its runs staged beside the ghost files and moved in after the batch. False (logged)
  // when a run cannot be staged; nothing has changed then.
  static bool ApplyRecord(const AndroidData& record);
};
