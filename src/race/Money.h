// Sums of coins and diamonds. Balances are 32-bit ints, as the progress store keeps
// them; a sum past either end of the range stays at that end instead of wrapping, so a
// rich player's counter never turns negative. Every sum of money goes through here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

class Money {
 public:
  static constexpr int Add(int balance, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
};
