// Buying a vehicle in the garage: the price is checked against the balance it is priced
// in, the confirmation's OK buys it, and the balance, the unlock flag and the upgrade
// record reach the settings file together and survive a restart.
#include <gtest/gtest.h>

#include <string>

#include "garage/DialogueBox.h"
#include "platform/settings.h"
#include "support/garage_test_scene.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

constexpr int kCoinVehicle = 1;     // priced 2500 coins
constexpr int kDiamondVehicle = 9;  // priced 400 diamonds
constexpr int kCarVehicle = 2;      // a car priced 5000 coins: every upgrade slot fitted
constexpr int kPremiumVehicle = 13;

class VehiclePurchaseTest : public GarageTest {
 protected:
  // Walks the list with the arrow keys to the vehicle, as a player who cannot see it yet would.
  void Select(int vehicle) {
    while (garage->selectedCar != vehicle) {
      const int before = garage->selectedCar;
      Key(vehicle > before ? KeyCode::RightArrow : KeyCode::LeftArrow);
      ASSERT_NE(garage->selectedCar, before) << "the arrow keys do not move the selection";
    }
  }
  // Taps the shown dialog's OK, as the player confirms.
  void Confirm() {
    const auto* box = garage->dialogBox ? garage->dialogBox->GetComponent<DialogueBox>() : nullptr;
    ASSERT_TRUE(box && Shown(garage->dialogBox)) << "no confirmation is showing";
    Tap(box->okButton->name());
  }
  std::string NoticeText() const {
    const auto* box = garage->insufficientFund ? garage->insufficientFund->GetComponent<DialogueBox>() : nullptr;
    return box && Shown(garage->insufficientFund) ? box->body->text : "";
  }
  // The settings file as another process would find it.
  int Stored(const std::string& key, int fallback = -99) const {
    const SettingsStore file((dataDir / "settings.sqlite3").string());
    return file.GetInt(key, fallback);
  }
  // A restart: a new process reads the store again and opens the garage.
  void Reopen() {
    Database::dataLoaded = false;
    SceneManager::LoadScene("Garage");
    engine.LoadPendingScene();
    Step();
    garage = GarageManager::Instance();
  }
};

struct PurchaseCase {
  const char* what;
  int vehicle;
  const char* balanceKey;  // "Cash" or "Diamonds"
  int balance;
  bool buys;
  int left;
};

class PriceAgainstBalance : public VehiclePurchaseTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PriceAgainstBalance, BuysOnlyWhatTheBalanceCovers) {
  const PurchaseCase& c = GetParam();
  PlayerPrefs::SetInt(c.balanceKey, c.balance);
  Open();
  Select(c.vehicle);
  ASSERT_TRUE(Tappable("UnlockButton"));
  Tap("UnlockButton");
  const bool coins = std::string(c.balanceKey) == "Cash";
  const int& balance = coins ? garage->cash : garage->diamond;
  if (!c.buys) {
    EXPECT_EQ(NoticeText(), coins ? "Oh no... We don't have enough coins!" : "Oh no... We don't have enough diamonds!");
    EXPECT_FALSE(Shown(garage->dialogBox)) << "no confirmation for what cannot be paid";
    EXPECT_EQ(balance, c.balance);
    EXPECT_TRUE(garage->IsCarLocked(c.vehicle));
    EXPECT_EQ(Stored("Unlocked" + std::to_string(c.vehicle)), -99);
    return;
  }
  EXPECT_EQ(Stored(c.balanceKey), c.balance) << "nothing is spent before the confirmation";
  Confirm();
  EXPECT_EQ(balance, c.left);
  EXPECT_EQ((coins ? garage->cashText : garage->diamondText)->text, std::to_string(c.left));
  EXPECT_FALSE(garage->onDialog);
  EXPECT_FALSE(garage->IsCarLocked(c.vehicle));
  EXPECT_FALSE(Shown(garage->unlockBt));
  EXPECT_TRUE(Tappable("NextButton"));
  EXPECT_EQ(Stored(c.balanceKey), c.left);
  EXPECT_EQ(Stored("Unlocked" + std::to_string(c.vehicle)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, PriceAgainstBalance,
    ::testing::Values(PurchaseCase{"CoinsBelow", kCoinVehicle, "Cash", 2499, false, 2499},
                      PurchaseCase{"CoinsExactly", kCoinVehicle, "Cash", 2500, true, 0},
                      PurchaseCase{"CoinsAbove", kCoinVehicle, "Cash", 2600, true, 100},
                      PurchaseCase{"DiamondsBelow", kDiamondVehicle, "Diamonds", 399, false, 399},
                      PurchaseCase{"DiamondsExactly", kDiamondVehicle, "Diamonds", 400, true, 0},
                      PurchaseCase{"DiamondsAbove", kDiamondVehicle, "Diamonds", 401, true, 1}),
    [](const auto& test) { return test.param.what; });

TEST_F(VehiclePurchaseTest, ABoughtVehicleIsOwnedAfterARestartWithAnUpgradeRecordOfZeros) {
  PlayerPrefs::SetInt("Cash", 5000);
  Open();
  Select(kCarVehicle);
  Tap("UnlockButton");
  Confirm();
  const std::string idx = std::to_string(kCarVehicle);
  for (const char* slot : {"Engine", "Suspension", "Wheel", "WheelDrive", "Gas"}) {
    EXPECT_EQ(Stored(slot + idx), 0) << slot;
  }
  ASSERT_TRUE(PlayerData::upgradeLevel[kCarVehicle].has_value());
  EXPECT_EQ(*PlayerData::upgradeLevel[kCarVehicle], (PlayerData::UpgradeLevels{0, 0, 0, 0, 0}));

  PlayerData::unlockedVehicle[kCarVehicle] = false;  // what a fresh process starts from
  PlayerData::upgradeLevel[kCarVehicle].reset();
  Reopen();
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->cash, 0);
  EXPECT_FALSE(garage->IsCarLocked(kCarVehicle));
  ASSERT_TRUE(PlayerData::upgradeLevel[kCarVehicle].has_value());
  EXPECT_EQ(*PlayerData::upgradeLevel[kCarVehicle], (PlayerData::UpgradeLevels{0, 0, 0, 0, 0}));
  Select(kCarVehicle);
  Tap("NextButton");
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectUpgrade);
}

TEST_F(VehiclePurchaseTest, AFreeVehicleAsksForConfirmationAndCostsNothing) {
  PlayerPrefs::SetInt("Cash", 300);
  Open();
  VehicleReference::Instance()->vehicleSpecs[kCoinVehicle].price = {PriceType::Free, "", 0};
  Select(kCoinVehicle);
  Tap("UnlockButton");
  EXPECT_TRUE(garage->onDialog);
  EXPECT_EQ(garage->cash, 300) << "asking costs nothing";
  Confirm();
  EXPECT_EQ(garage->cash, 300);
  EXPECT_EQ(Stored("Cash"), 300);
  EXPECT_FALSE(garage->IsCarLocked(kCoinVehicle));
  EXPECT_EQ(Stored("Unlocked" + std::to_string(kCoinVehicle)), 1);
}

TEST_F(VehiclePurchaseTest, ALockedVehicleCannotBeRaced) {
  PlayerPrefs::SetInt("Cash", 100000);
  Open();
  Select(kCoinVehicle);
  EXPECT_FALSE(Tappable("NextButton"));
  garage->ButtonHandler(*garage->nextBt);  // as if it could still be reached
  Settle();
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
  Tap("Car" + std::to_string(kCoinVehicle));  // the selected locked vehicle again: only a click
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
  EXPECT_FALSE(garage->onDialog);
  EXPECT_EQ(garage->cash, 100000);
}

TEST_F(VehiclePurchaseTest, PremiumVehiclesAreOwnedWithoutBuying) {
  Open();
  for (int i = 0; i < static_cast<int>(VehicleReference::Instance()->vehicleSpecs.size()); ++i) {
    EXPECT_EQ(garage->IsCarLocked(i), i != 0 && !VehicleReference::Instance()->vehicleSpecs[static_cast<std::size_t>(i)].IsPremium())
        << "vehicle " << i;
  }
  Select(kPremiumVehicle);
  EXPECT_FALSE(Shown(garage->unlockBt));
  Tap("Car" + std::to_string(kPremiumVehicle));  // the selected, owned vehicle again
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectUpgrade);
}

}  // namespace
