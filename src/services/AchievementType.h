// The achievements the game reports, by the values other devices' records and the
// services' tables index them with: never reorder.
#pragma once

#include <cstdint>

enum class AchievementType : std::int32_t {
  TheLocalHustler,
  TheTranscontinentalTycoon,
  TheDiamondNoble,
  TheJewelSovereign,
  TheCollector,
  TheHorizonChaser,
  TheMasterMechanic,
  TheFrequentFlyer,
  TheMountainMillionaire,
  TheAxleAcrobat,
};

inline constexpr int kAchievementCount = 10;
