// The garage's rewarded-ad offers in the real garage scene: the watch button beside the
// balances pays the advertisement reward and the coin-multiplier badge grants its
// doubled races, each only on the ad's reward; the banner shows here; the "Show ads"
// option takes the offers and the banner away.
#include <gtest/gtest.h>

#include "ads/ScriptedAdNetwork.h"
#include "garage/CoinMultiplierBadge.h"
#include "platform/wall_clock.h"
#include "progress/DesktopOptions.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

class GarageWatchAdTest : public GarageTest {
 protected:
  // The garage with 1000 coins, its ads ready.
  void OpenWithAds() {
    PlayerPrefs::SetInt("Cash", 1000);
    WallClock::Current().SetNow(*ParseLocalTime("2026-12-25T19:05:00"));
    Open();
    network.CompleteInit();
    network.AnswerLoads();
    Step();
  }
  bool BannerShown() const { return network.banners.size() == 1 && network.banners[0]->visible; }

  ads_test::ScriptedAdNetwork& network = ads_test::ScriptedAdNetwork::Install(engine);
};

TEST_F(GarageWatchAdTest, TheWatchButtonPaysTheRewardOnlyWhenTheAdWasWatched) {
  OpenWithAds();
  EXPECT_EQ(Control<UIButton>("WatchAdButton")->gameObject().GetComponentInChildren<SpriteText>()->text,
            "Watch an ad: +500");
  Tap("WatchAdButton");
  ASSERT_EQ(network.shows, 1);
  network.Close();  // closed early
  Settle();
  EXPECT_EQ(garage->cash, 1000);
  EXPECT_FALSE(Shown(garage->dialogBox));
  network.AnswerLoads();
  Tap("WatchAdButton");
  ASSERT_EQ(network.shows, 2);
  network.Earn();
  EXPECT_EQ(garage->cash, 1500);  // paid as the ad rewards, before it closes
  network.Close();
  network.Close();
  Settle();
  EXPECT_EQ(garage->cash, 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1500);
  EXPECT_TRUE(Shown(garage->dialogBox));
}

TEST_F(GarageWatchAdTest, TheBadgeGrantsTheDoubledRacesOnlyForAWatchedAd) {
  OpenWithAds();
  Tap("CoinMultiplierButton");
  ASSERT_EQ(network.shows, 1);
  EXPECT_EQ(PlayerData::coinMultiplier, 0);
  network.Earn();
  network.Close();
  Settle();
  EXPECT_EQ(PlayerData::coinMultiplier, 10);
  EXPECT_EQ(garage->coinMultiplierBadge->GetComponent<CoinMultiplierBadge>()->caption->text, "x2 coins: 10 races");
}

// Switched in the desktop options, stored, and followed at once by the banner and offers.
TEST_F(GarageWatchAdTest, TheShowAdsOptionTakesTheBannerAndTheOffersAway) {
  OpenWithAds();
  EXPECT_TRUE(BannerShown());
  ASSERT_NE(Control("WatchAdButton"), nullptr);
  const Ref<GameObject> watch = &Control("WatchAdButton")->gameObject();
  EXPECT_TRUE(Shown(watch));
  Tap("OptionsButton");
  Tap("ToggleShowAds");
  EXPECT_FALSE(DesktopOptions::ShowAds());
  EXPECT_EQ(DesktopOptions::Store().GetInt("ShowAds", -1), 0);
  Step();
  EXPECT_FALSE(BannerShown());
  EXPECT_FALSE(Shown(watch));
  EXPECT_FALSE(Shown(garage->coinMultiplierBadge));
  Tap("ToggleShowAds");
  Step();
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(Shown(watch));
  EXPECT_TRUE(Shown(garage->coinMultiplierBadge));
}

}  // namespace
