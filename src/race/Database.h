#pragma once

#include <array>
#include <string>

#include "garage/GarageManager.h"

// State shared between the garage and the races for the life of the process (not kept
// across launches; what must outlive the process goes to the settings store), and the
// price of one upgrade step. Every scene reads and writes the fields directly.
class Database {
 public:
  static constexpr int MAX_COINMULTIPLIER = 10;  // doubled-coin races added by one grant
  static constexpr int LEVEL_COUNT = 5;          // length of every per-level array
  static constexpr int VEHICLE_COUNT = 30;       // length of every per-vehicle array

  static inline GarageManager::RaceMode racemode = GarageManager::RaceMode::Single;  // mode of the next race
  static inline bool isBattle = true;       // the race has an opponent (any mode but Single)
  static inline bool againstGhost = false;  // the opponent is the player's own ghost, not a rival
  static inline bool isSFXon = true;        // sound effects on; mirrors "SFXVolume" (1 = on)
  static inline float musicVolume = 0.8f;   // music volume while sound is on; default of "SoundVolume"
  static inline bool isVibrate = true;      // last vibrate toggle; mirrors "IsVibrate"
  static inline bool ignoreStopper = false;  // stopper zones have no effect
  static inline bool dataLoaded = false;     // the progress store was loaded in this process
  static inline bool isReturned = false;     // coming back from a race: the garage opens at mode choice
  static inline int rateCount = 0;           // races finished over the app's life; "RateCount"
  static inline int winReward = 250;         // coins per distance stage for winning a live race
  static inline int adsReward = 500;         // coins for a rewarded ad watched in the garage
  static inline std::string roomTemp;        // last live-race room; "RoomTemp"

  // Coin value of each level slot; only the first LEVEL_COUNT are levels.
  static constexpr std::array<int, 21> price_world = {0,     2000,  5000,  8000,  10000, 10000, 10000,
                                                      10000, 10000, 10000, 10000, 10000, 10000, 10000,
                                                      10000, 10000, 10000, 10000, 10000, 10000, 10000};
  // Pitch scale of the coin pick-up sound.
  static constexpr std::array<float, 6> coin_pitch = {1.15f, 1.36f, 1.48f, 1.74f, 2.0f, 2.37f};

  // Coins for buying upgrade step `level` (0 = first purchase) of kind `type` (0 engine,
  // 1 suspension, 2 wheel, 3 wheel drive, 4 fuel tank; anything above 4 is free) on a
  // vehicle whose base upgrade price is `basePrice`.
  // The shared state a race of `mode` reads: every mode but Single has an opponent,
  // and in Ghost mode it is the player's own best run.
  static void SetRaceMode(GarageManager::RaceMode mode);
  static int GetPriceFromBase(int type, int level, int basePrice);
};
