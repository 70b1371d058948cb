// The leaderboards the game submits to: the five levels' distances (by level index),
// then the garage's asset figure. Never reorder.
#pragma once

#include <cstdint>

enum class LeaderboardType : std::int32_t {
  SunnySpeedway,
  WoodlandWonder,
  MonsterMaze,
  TrialTerrain,
  DesertDash,
  Assets,
};

inline constexpr int kLeaderboardCount = 6;
