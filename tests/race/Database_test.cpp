#include "race/Database.h"

#include <gtest/gtest.h>

namespace {

struct PriceCase {
  int type;
  int level;
  int basePrice;
  int expected;
};

// Single-precision products just below a multiple of 20 truncate one step lower:
// 500 * 1.4^2 is 979.99994 (960, not 980) and 100 * 1.4^2 is 195.99998 (180).
TEST(DatabaseTest, UpgradeStepPrices) {
  const PriceCase cases[] = {
      {0, 0, 500, 500},  {0, 1, 500, 700},  {0, 2, 500, 960},  {0, 3, 500, 1360},  // engine
      {1, 2, 500, 960},  {2, 2, 500, 960},  {3, 2, 500, 960},                      // same growth for kinds 1-3
      {4, 0, 500, 300},  {4, 1, 500, 420},  {4, 2, 500, 580},                      // fuel tank: 0.6 of the base
      {0, 1, 100, 140},  {1, 2, 100, 180},
      {0, 0, 19, 0},     {4, 0, 1, 0},      {0, 5, 0, 0},                          // reduce to nothing
      {5, 0, 500, 0},    {5, 15, 100000, 0}, {9, 3, 500, 0},                       // no such kind: free
      {0, 100, 500, 2147483640},                                                   // beyond int: saturates
  };
  for (const PriceCase& c : cases) {
    EXPECT_EQ(Database::GetPriceFromBase(c.type, c.level, c.basePrice), c.expected)
        << "type " << c.type << ", level " << c.level << ", base " << c.basePrice;
  }
}

}  // namespace
