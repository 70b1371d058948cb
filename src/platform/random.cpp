/*
 * Scales raw 32-bit Mersenne Twister draws into floats and ints. The static functions forward to
 * the current engine's generator, so their callers share one sequence.
 */
#include "platform/random.h"

#include "platform/engine.h"

namespace platform {

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first, since the distance between two ints can exceed the int range.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Scales a draw to 0..span-1: with span 6, a draw of 2^31 gives 3.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>((engine_() * span) >> 32));
}

float Random::value() { return Engine::Current().random().Value(); }
float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current().random().Range(minInclusive, maxInclusive);
}
int Random::Range(int minInclusive, int maxExclusive) {
  return Engine::Current().random().Range(minInclusive, maxExclusive);
}
void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace platform
