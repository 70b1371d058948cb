// The engine's random numbers, from one seedable generator (`--seed`).
// Ranges follow the engine: a float range includes both ends, an int range excludes
// its maximum, `value` lies in [0, 1].
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  float Value();
  float Range(float minInclusive, float maxInclusive);
  // Returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);

 private:
  std::mt19937 engine_;
};

class Random {
 public:
  static float value();
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static void InitState(std::uint32_t seed);
};

}  // namespace platform
