/*
 * Pins the numbers behind the vehicle enumerations and checks that their name tables match one to
 * one. It also checks that IsPremium holds for a single price kind.
 */
#include "vehicle/VehicleSpecs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every value has exactly one name and every name one value, so content files and
// stored numbers can never be read two ways.
template <class E>
void ExpectOneNamePerValue(int valueCount) {
  // Sets drop duplicates, so a repeated value or name makes a set smaller than valueCount.
  std::set<int> values;
  std::set<std::string> names;
  for (const auto& entry : NamesOf(E{})) {
    values.insert(static_cast<int>(entry.value));
    names.insert(std::string(entry.name));
  }
  EXPECT_EQ(static_cast<int>(NamesOf(E{}).size()), valueCount);
  EXPECT_EQ(static_cast<int>(values.size()), valueCount);
  EXPECT_EQ(static_cast<int>(names.size()), valueCount);
  // With valueCount distinct values, a lowest of 0 and a highest of valueCount - 1 leave no room
  // for gaps: three values must be 0, 1 and 2.
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), valueCount - 1);
}

TEST(VehicleSpecsTest, EnumerationsHaveTheirStoredValuesAndOneNameEach) {
  EXPECT_EQ(static_cast<int>(VehicleFormFactor::Hovercraft), 2);
  EXPECT_EQ(static_cast<int>(DriverAnimationType::Motorcycle), 1);
  EXPECT_EQ(static_cast<int>(PriceType::Coins), 0);
  EXPECT_EQ(static_cast<int>(PriceType::Diamond), 1);
  EXPECT_EQ(static_cast<int>(PriceType::Premium), 2);
  EXPECT_EQ(static_cast<int>(PriceType::Free), 3);
  EXPECT_EQ(static_cast<int>(StatLevel::High), 2);
  ExpectOneNamePerValue<VehicleFormFactor>(3);
  ExpectOneNamePerValue<DriverAnimationType>(2);
  ExpectOneNamePerValue<PriceType>(4);
  ExpectOneNamePerValue<StatLevel>(3);
}

TEST(VehicleSpecsTest, OnlyThePremiumPriceKindIsPremium) {
  // Walks the name table, so a price kind added there later is covered too.
  for (const auto& entry : NamesOf(PriceType{})) {
    VehicleSpecs specs;
    specs.price.priceType = entry.value;
    EXPECT_EQ(specs.IsPremium(), entry.value == PriceType::Premium) << entry.name;
  }
}

}  // namespace
