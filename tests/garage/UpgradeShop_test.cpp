// The upgrade shop in the garage scene: the price of every step, buying with taps on
// the panel and the confirmation, refusals, the top level, the rows a form factor
// lacks, what is stored, and the displayed vehicle taking each purchase at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "garage/DialogueBox.h"
#include "platform/physics_joints.h"
#include "platform/screen_changes.h"
#include "services/RecordingServicesKit.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/VehicleReference.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

constexpr int kEngine = 0, kSuspension = 1, kTyre = 2, kFuelTank = 4;
constexpr int kStarterBike = 0;   // always owned; a motorcycle, base upgrade price 100
constexpr int kPremiumCar = 13;   // always owned; a car, base upgrade price 500
constexpr int kHovercraft = 21;
constexpr int kPlenty = 1000000;

class UpgradeShopTest : public GarageTest {
 protected:
  void TearDown() override {
    GarageTest::TearDown();
    PlayerData::services = {};  // a test's achievement hook must not outlive it
  }
  // The garage with `car` selected, `coins` in hand and any stored keys set before.
  void OpenWith(int car, int coins) {
    PlayerPrefs::SetInt("Car", car);
    PlayerPrefs::SetInt("Cash", coins);
    Open();
  }
  void ToUpgrades() {
    Tap("NextButton");
    ASSERT_EQ(garage->phase, GarageManager::Phase::SelectUpgrade);
  }
  static std::string Row(const char* part, int k) { return std::string(part) + std::to_string(k); }
  void Buy(int k) {
    Tap(Row("UpgradeButton", k));
    ASSERT_TRUE(Shown(garage->dialogBox)) << "no confirmation for upgrade " << k;
    Tap("DialogBoxOkButton");
  }
  // A tap whose sound is still playing: only its press and release frames run.
  void TapNow(const std::string& control) {
    ASSERT_TRUE(gui().TapControl(control)) << control << " cannot be tapped";
    Step(2);
  }
  // The control a finger on the named control's centre would reach.
  std::string FingerLandsOn(const std::string& control) const {
    const UIControl* target = Control(control);
    if (!target) return "(no " + control + ")";
    const UIControl* hit = gui().HitTest(garage->GUICamera->WorldToScreenPoint(target->worldCentre())).control;
    return hit ? hit->name() : "(nothing)";
  }
  std::string PriceShown(int k) const { return garage->upgradePrice[static_cast<std::size_t>(k)]->text; }
  static int Stored(const char* prefix, int car) { return PlayerPrefs::GetInt(prefix + std::to_string(car), 0); }
  static bool Playing(const Ref<AudioSource>& source) { return source && source->isPlaying(); }
};

struct PriceCase {
  int upgrade;
  int level;
  int price;
};

// The price of a step grows by 40 % a level in single precision, cut to a multiple of
// 20 (the third step is 960, from 979.99994); the fuel tank costs 0.6 of the base.
TEST_F(UpgradeShopTest, EachRowShowsThePriceOfItsNextStep) {
  const std::vector<PriceCase> cases = {
      {kEngine, 0, 500},    {kEngine, 1, 700},    {kEngine, 2, 960},     {kEngine, 3, 1360},   {kEngine, 4, 1920},
      {kEngine, 5, 2680},   {kEngine, 6, 3760},   {kEngine, 7, 5260},    {kEngine, 8, 7360},   {kEngine, 9, 10320},
      {kEngine, 10, 14460}, {kEngine, 11, 20240}, {kEngine, 12, 28340},  {kEngine, 13, 39680}, {kEngine, 14, 55560},
      {kFuelTank, 0, 300},  {kFuelTank, 1, 420},  {kFuelTank, 2, 580},   {kFuelTank, 3, 820},
  };
  OpenWith(kPremiumCar, 0);
  for (const PriceCase& c : cases) {
    SCOPED_TRACE("upgrade " + std::to_string(c.upgrade) + " at level " + std::to_string(c.level));
    garage->currentUpgrade[static_cast<std::size_t>(c.upgrade)] = c.level;
    garage->UpdateUpgrade();
    EXPECT_EQ(PriceShown(c.upgrade), std::to_string(c.price));
  }
  // 333 * 0.6 = 199.8: the tank's base is 199, and its first step 180.
  VehicleReference::Instance()->vehicleSpecs[kPremiumCar].baseUpgradePrice = 333;
  garage->currentUpgrade[kFuelTank] = 0;
  garage->UpdateUpgrade();
  EXPECT_EQ(PriceShown(kFuelTank), "180");
}

TEST_F(UpgradeShopTest, ShortOfCoinsTheNoticeShowsAndNothingIsSpent) {
  OpenWith(kStarterBike, 99);  // the first engine step costs 100
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  TapNow(Row("UpgradeButton", kEngine));
  EXPECT_TRUE(Shown(garage->insufficientFund));
  EXPECT_EQ(garage->insufficientFund->GetComponent<DialogueBox>()->body->text, "Oh no... We don't have enough coins!");
  EXPECT_FALSE(Shown(garage->dialogBox));
  EXPECT_TRUE(Playing(garage->negativeFx));
  EXPECT_EQ(garage->cash, 99);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), 99);
  EXPECT_EQ(Stored("Engine", kStarterBike), 0);
  EXPECT_EQ(garage->currentUpgrade[kEngine], 0);
}

TEST_F(UpgradeShopTest, ExactlyThePriceBuysTheStepAndLeavesNoCoins) {
  OpenWith(kStarterBike, 100);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  Tap(Row("UpgradeButton", kEngine));
  const auto* confirmation = garage->dialogBox->GetComponent<DialogueBox>();
  EXPECT_EQ(confirmation->body->text, "Do you want to boost acceleration and top speed?");
  EXPECT_TRUE(garage->onDialog);
  TapNow("DialogBoxOkButton");
  EXPECT_EQ(garage->cash, 0);
  EXPECT_EQ(garage->cashText->text, "0");
  EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), 0);
  EXPECT_EQ(Stored("Engine", kStarterBike), 1);
  EXPECT_EQ(garage->currentUpgrade[kEngine], 1);
  EXPECT_EQ((*PlayerData::upgradeLevel[kStarterBike])[kEngine], 1);
  EXPECT_FLOAT_EQ(garage->upgradeBars[kEngine]->Value(), 1.0f / 15);
  EXPECT_EQ(PriceShown(kEngine), "140");
  EXPECT_TRUE(Playing(garage->successFx));
  EXPECT_TRUE(garage->upgradePS->isPlaying());
  EXPECT_FALSE(Shown(garage->dialogBox));
  EXPECT_FALSE(garage->onDialog);
}

// Fifteen steps bought one by one; the last turns the price into "MAX!" and shows the
// badge, and from then on the button does nothing at all.
TEST_F(UpgradeShopTest, TheTopLevelShowsMaxAndTheButtonGoesInert) {
  OpenWith(kStarterBike, kPlenty);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  for (int step = 0; step < 15; ++step) ASSERT_NO_FATAL_FAILURE(Buy(kEngine));
  EXPECT_EQ(garage->currentUpgrade[kEngine], 15);
  EXPECT_EQ(PriceShown(kEngine), "MAX!");
  EXPECT_TRUE(Shown(garage->maxIndicator[kEngine]));
  EXPECT_FALSE(Shown(garage->maxIndicator[kFuelTank]));
  EXPECT_FLOAT_EQ(garage->upgradeBars[kEngine]->Value(), 1);
  const int cash = garage->cash;
  garage->clickFx->Stop();
  Tap(Row("UpgradeButton", kEngine));
  EXPECT_FALSE(Shown(garage->dialogBox));
  EXPECT_FALSE(Shown(garage->insufficientFund));
  EXPECT_FALSE(Playing(garage->clickFx));
  EXPECT_EQ(garage->cash, cash);
  EXPECT_EQ(Stored("Engine", kStarterBike), 15);
}

// The showroom is drawn only when something changes: the sparkle of a purchase and the
// vehicle settling on its new set-up are such changes, frame after frame.
TEST_F(UpgradeShopTest, ThePurchaseSparkleIsDrawnUntilItIsOver) {
  OpenWith(kStarterBike, kPlenty);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  Advance(3);  // the opening spin and the phase's tweens are over
  Tap(Row("UpgradeButton", kEngine));
  TapNow("DialogBoxOkButton");
  const auto& changes = engine.Get<ScreenChanges>();
  int sparkleFrames = 0;
  for (; garage->upgradePS->particleCount() > 0 && sparkleFrames < 600; ++sparkleFrames) {
    EXPECT_TRUE(changes.StillChanging()) << "frame " << sparkleFrames << " of the sparkle is not drawn";
    Step();
  }
  EXPECT_GT(sparkleFrames, 10);
}

struct UnconfirmedCase {
  const char* what;
  int storedEngine;
  int coins;
};

// "BuyUpgrade" reached by name with no confirmation behind it (a script, a second
// press) buys nothing it could not have bought: no level past the top, no debt.
TEST_F(UpgradeShopTest, BuyUpgradeWithoutAnAffordableStepChangesNothing) {
  const UnconfirmedCase cases[] = {{"at the top", 15, kPlenty}, {"short of coins", 3, 10}};
  for (const UnconfirmedCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.DestroyAllObjects(true);
    Database::dataLoaded = false;
    PlayerPrefs::SetInt("Engine" + std::to_string(kPremiumCar), c.storedEngine);
    OpenWith(kPremiumCar, c.coins);
    garage->currentUpgrade[kEngine] = c.storedEngine;
    garage->tempUpgradeIdx = kEngine;
    ASSERT_TRUE(garage->CallOperation("BuyUpgrade"));
    EXPECT_EQ(garage->cash, c.coins);
    EXPECT_EQ(garage->currentUpgrade[kEngine], c.storedEngine);
    EXPECT_EQ(Stored("Engine", kPremiumCar), c.storedEngine);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), c.coins);
  }
}

struct MaskCase {
  const char* what;
  int car;
  std::vector<int> masked;
};

// A row the vehicle lacks is covered: its mask shows and a finger on its buy button
// lands on the mask; every other row stays open.
TEST_F(UpgradeShopTest, RowsTheFormFactorLacksAreMasked) {
  const MaskCase cases[] = {{"motorcycle", kStarterBike, {kSuspension}},
                            {"hovercraft", kHovercraft, {kSuspension, kTyre}},
                            {"car", kPremiumCar, {}}};
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.DestroyAllObjects(true);
    Database::dataLoaded = false;
    PlayerPrefs::SetInt("Unlocked" + std::to_string(c.car), 1);
    OpenWith(c.car, kPlenty);
    ASSERT_NO_FATAL_FAILURE(ToUpgrades());
    for (int k = 0; k < GarageManager::kUpgradeCount; ++k) {
      const bool masked = std::find(c.masked.begin(), c.masked.end(), k) != c.masked.end();
      EXPECT_EQ(Shown(garage->availabilityMask[static_cast<std::size_t>(k)]), masked) << "row " << k;
      EXPECT_EQ(FingerLandsOn(Row("UpgradeButton", k)), masked ? Row("UpgradeMask", k) : Row("UpgradeButton", k));
    }
  }
}

// The keys walk the panel's buttons but never stop on a row the vehicle lacks, so
// they cannot buy what a finger cannot reach.
TEST_F(UpgradeShopTest, TheKeysSkipTheRowTheMotorcycleLacks) {
  OpenWith(kStarterBike, kPlenty);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  std::set<std::string> focused;
  for (const KeyCode key : {KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::UpArrow,
                            KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::DownArrow,
                            KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow}) {
    Key(key);
    if (const UIControl* at = gui().focused()) focused.insert(at->name());
  }
  EXPECT_TRUE(focused.count(Row("UpgradeButton", kEngine))) << "the walk never reached the panel";
  EXPECT_TRUE(focused.count(Row("UpgradeButton", kTyre)));
  EXPECT_FALSE(focused.count(Row("UpgradeButton", kSuspension)));
}

// The levels are the settings store's: a new process's garage shows what was bought.
TEST_F(UpgradeShopTest, BoughtLevelsAreThereAfterARestart) {
  OpenWith(kPremiumCar, kPlenty);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  ASSERT_NO_FATAL_FAILURE(Buy(kEngine));
  ASSERT_NO_FATAL_FAILURE(Buy(kEngine));
  ASSERT_NO_FATAL_FAILURE(Buy(kFuelTank));
  const int cash = garage->cash;
  EXPECT_EQ(cash, kPlenty - 500 - 700 - 300);

  engine.DestroyAllObjects(true);
  Database::dataLoaded = false;
  PlayerData::upgradeLevel = {};
  Open();
  EXPECT_EQ(Stored("Engine", kPremiumCar), 2);
  EXPECT_EQ(Stored("Gas", kPremiumCar), 1);
  EXPECT_EQ(garage->cash, cash);
  EXPECT_EQ(garage->currentUpgrade[kEngine], 2);
  EXPECT_EQ(garage->currentUpgrade[kFuelTank], 1);
  EXPECT_EQ((*PlayerData::upgradeLevel[kPremiumCar])[kEngine], 2);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  EXPECT_EQ(PriceShown(kEngine), "960");
  EXPECT_FLOAT_EQ(garage->upgradeBars[kEngine]->Value(), 2.0f / 15);
}

// The vehicle on the turntable takes a bought step at once: a stronger engine, and
// springs with more travel (which the player sees settle).
TEST_F(UpgradeShopTest, TheDisplayedVehicleChangesWithEachPurchase) {
  OpenWith(kPremiumCar, kPlenty);
  ASSERT_NO_FATAL_FAILURE(ToUpgrades());
  ASSERT_TRUE(garage->vehicle) << "no vehicle on the turntable";
  Motorcycle_Controller& car = *garage->vehicle;
  const float torque = car.driveTorque;
  ASSERT_FALSE(car.rearForks.empty());
  HingeJoint* fork = car.rearForks.front()->GetComponent<HingeJoint>();
  ASSERT_NE(fork, nullptr);
  const float travel = fork->limits.min;
  ASSERT_NO_FATAL_FAILURE(Buy(kEngine));
  EXPECT_GT(garage->vehicle->driveTorque, torque);
  ASSERT_NO_FATAL_FAILURE(Buy(kSuspension));
  EXPECT_NE(fork->limits.min, travel);
}

// The mechanic's achievement comes with the last step of the last of five upgrades;
// a motorcycle, lacking one, never earns it.
TEST_F(UpgradeShopTest, AllFiveAtTheTopEarnTheMechanicsAchievement) {
  RecordingServicesKit::Sent sent;
  for (const int car : {kPremiumCar, kStarterBike}) {
    SCOPED_TRACE("vehicle " + std::to_string(car));
    engine.DestroyAllObjects(true);
    Database::dataLoaded = false;
    sent = {};
    RecordingServicesKit::InstallWithManager(engine, sent);
    for (const char* key : {"Engine", "Suspension", "Wheel", "WheelDrive", "Gas"}) {
      PlayerPrefs::SetInt(key + std::to_string(car), 14);
    }
    OpenWith(car, kPlenty);
    ASSERT_NO_FATAL_FAILURE(ToUpgrades());
    for (int k = 0; k < GarageManager::kUpgradeCount; ++k) {
      if (garage->currentUpgrade[static_cast<std::size_t>(k)] == PlayerData::NOT_FITTED) continue;
      EXPECT_FALSE(sent.Unlocked("the_master_mechanic"));
      ASSERT_NO_FATAL_FAILURE(Buy(k));
    }
    EXPECT_EQ(sent.Unlocks("the_master_mechanic"), car == kPremiumCar ? 1u : 0u);
  }
}

}  // namespace
