// The coin exchange: reached from the notice that coins are short, each pack trades its
// diamonds for its coins in one commit, a balance short of the price is refused.
#include <gtest/gtest.h>

#include <string>

#include "garage/DialogueBox.h"
#include "garage/InAppListController.h"
#include "platform/settings.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

struct Pack {
  int coins;
  int diamonds;
};
// What the panel offers: coins received, diamonds paid.
constexpr Pack kPacks[] = {{1000, 10},    {2100, 20},    {5500, 50},     {11500, 100},
                           {24000, 200}, {62500, 500}, {130000, 1000}};

class ExchangeTest : public GarageTest {
 protected:
  // A locked vehicle bought without the coins: the notice's OK opens the exchange.
  void OpenExchange(int diamonds) {
    // Set before the garage opens, so that it starts with this balance. Coins are left unset,
    // which makes vehicle 1 too expensive and brings up the notice.
    PlayerPrefs::SetInt("Diamonds", diamonds);
    Open();
    Key(KeyCode::RightArrow);  // vehicle 1, priced in coins
    Tap("UnlockButton");
    const auto* notice = garage->insufficientFund->GetComponent<DialogueBox>();
    ASSERT_TRUE(Shown(garage->insufficientFund));
    hudZ = HudZ();
    Tap(notice->okButton->name());
    ASSERT_TRUE(Shown(garage->buyCashBox)) << "the notice's OK opens the exchange";
  }
  // The pack number is both the list index and the end of the button's name. The list is scrolled
  // there and left to settle first, so that the tap meets the button at rest.
  void BuyPack(int pack) {
    auto* list = garage->inAppController->coinList->GetComponent<UIScrollList>();
    list->ScrollToItem(pack, 0.1f, EaseType::Linear);
    Settle();
    Tap("CoinPack" + std::to_string(pack));
  }
  // Opens the file through a second store, so the result is what was written and not the garage's
  // own figure. The fallback of -99 tells a missing key from a stored balance of 0.
  int Stored(const char* key) const {
    const SettingsStore file((dataDir / "settings.sqlite3").string());
    return file.GetInt(key, -99);
  }
  float HudZ() const { return garage->inAppController->resourcesHud->transform().localPosition().z; }

  float hudZ = 0;  // the balances' depth before the panel showed
};

class EachPack : public ExchangeTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachPack, ABalanceOfExactlyThePriceLeavesNoDiamonds) {
  const Pack& pack = kPacks[GetParam()];
  // An ASSERT that fails inside the helper leaves only the helper; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(OpenExchange(pack.diamonds));
  EXPECT_LT(HudZ(), hudZ) << "the balances come nearer, above the panel";
  BuyPack(GetParam());
  EXPECT_EQ(garage->diamond, 0);
  EXPECT_EQ(garage->cash, pack.coins);
  EXPECT_EQ(garage->cashText->text, std::to_string(pack.coins));
  EXPECT_EQ(Stored("Diamonds"), 0);
  EXPECT_EQ(Stored("Cash"), pack.coins);
  EXPECT_TRUE(Shown(garage->buyCashBox)) << "the panel stays open for more";
}

// The end of Range is exclusive, so seven packs give the indices 0 to 6, and a pack added to the
// table gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Garage, EachPack, ::testing::Range(0, static_cast<int>(std::size(kPacks))));

TEST_F(ExchangeTest, ADiamondShortOfThePriceShowsTheNoticeAndClosesThePanel) {
  ASSERT_NO_FATAL_FAILURE(OpenExchange(99));
  // Pack 3 costs 100 diamonds, one more than the 99 held.
  BuyPack(3);
  EXPECT_EQ(garage->diamond, 99);
  EXPECT_EQ(garage->cash, 0);
  EXPECT_FALSE(Shown(garage->buyCashBox));
  EXPECT_FLOAT_EQ(HudZ(), hudZ) << "the balances are back in their place";
  ASSERT_TRUE(Shown(garage->insufficientFund));
  EXPECT_EQ(garage->insufficientFund->GetComponent<DialogueBox>()->body->text, "Oh no... We don't have enough diamonds!");
  EXPECT_TRUE(garage->onDialog);
  Key(KeyCode::Escape);
  EXPECT_FALSE(garage->onDialog);
  EXPECT_FLOAT_EQ(HudZ(), hudZ) << "closing the notice moves nothing";
}

TEST_F(ExchangeTest, TheBackKeyClosesThePanelAndMorePacksCanBeBoughtBefore) {
  ASSERT_NO_FATAL_FAILURE(OpenExchange(35));
  BuyPack(0);
  BuyPack(1);
  // 35 diamonds less 10 and 20 leave 5, and 1000 plus 2100 coins make 3100; the second purchase
  // works on the balance the first one left.
  EXPECT_EQ(garage->diamond, 5);
  EXPECT_EQ(garage->cash, 3100);
  Key(KeyCode::Escape);
  EXPECT_FALSE(Shown(garage->buyCashBox));
  EXPECT_FALSE(garage->onDialog);
  EXPECT_FLOAT_EQ(HudZ(), hudZ);
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle) << "one back press closes the panel only";
}

}  // namespace
