// Backup records for the tests of the record and of restoring it.
#pragma once

#include <cmath>

#include "ghost/GhostingData.h"
#include "progress/PlayerData.h"

namespace backup_records {

// A run of `samples` samples a quarter second apart; `seed` makes runs differ.
inline GhostingData Run(int samples, float seed, std::string vehicle = "dirt_bike") {
  GhostingData run;
  run.vehicleName = std::move(vehicle);
  for (int i = 0; i < samples; ++i) {
    const float t = 0.24f * static_cast<float>(i);
    run.Append({8 * t + seed, 2 + std::sin(t + seed), {0.1f * std::sin(t), 0, 0.2f * std::cos(t + seed), 0.97f}, std::fmod(t * 360.0f, 360.0f), t});
  }
  return run;
}

// Everything owned and upgraded, a run on every level; `seed` makes records differ.
inline PlayerData::AndroidData Full(int samples, int seed = 1) {
  PlayerData::AndroidData record;
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    record.highscoreLevel.push_back(1000 * seed + level);
    record.unlockedLevel.push_back(true);
    record.currentEnemy.push_back((level + seed) % 9);
    record.currentGhost.push_back((level * 7 + seed) % PlayerData::VEHICLES);
    record.ghostData.emplace_back(Run(samples, static_cast<float>(level + seed)));
  }
  record.coins = 123456 * seed;
  record.diamonds = 789 * seed;
  record.facebookLike = true;
  record.twitterFollow = true;
  record.coinMultiplier = 3;
  record.unlockedVehicle.assign(PlayerData::VEHICLES, true);
  record.unlockedCharacter.assign(PlayerData::CHARACTERS, true);
  for (int vehicle = 0; vehicle < PlayerData::VEHICLES; ++vehicle) {
    const int level = (vehicle + seed) % (PlayerData::MAX_UPGRADE_LEVEL + 1);
    record.upgradeLevel.emplace_back(std::vector<int>{level, level, vehicle % 3 == 0 ? -1 : level, level, 15});
  }
  return record;
}

}  // namespace backup_records
