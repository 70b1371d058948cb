#include <gtest/gtest.h>

#include "support/garage_test_scene.h"

// The garage opens on the vehicle choice with the stored balances shown, and its
// navigation buttons are there to press.
TEST_F(GarageTest, OpensOnTheVehicleChoiceWithTheStoredBalances) {
  platform::PlayerPrefs::SetInt("Cash", 1234);
  platform::PlayerPrefs::SetInt("Diamonds", 56);
  Open();
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
  EXPECT_EQ(garage->cash, 1234);
  EXPECT_EQ(garage->cashText->text, "1234");
  EXPECT_EQ(garage->diamondText->text, "56");
  EXPECT_TRUE(Tappable("NextButton"));
  EXPECT_FALSE(Tappable("BackButton"));  // scaled to nothing until there is a way back
}
