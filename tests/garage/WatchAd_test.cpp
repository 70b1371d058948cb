// The garage's rewarded-ad offers in the real garage scene over the desktop's own ad
// network: the watch button beside the balances pays the advertisement reward and the
// coin-multiplier badge grants its doubled races, each only for an ad watched to its
// reward; the banner shows here; the "Show ads" option takes the offers and the banner away.
#include <gtest/gtest.h>

#include "ads/LocalAdNetwork.h"
#include "garage/CoinMultiplierBadge.h"
#include "platform/local/ad_banner.h"
#include "platform/time.h"
#include "platform/wall_clock.h"
#include "progress/DesktopOptions.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

class GarageWatchAdTest : public GarageTest {
 protected:
  GarageWatchAdTest() { ads_test::InstallLocalAdNetwork(engine, dataDir); }
  // The garage with 1000 coins, its ads loaded.
  void OpenWithAds() {
    PlayerPrefs::SetInt("Cash", 1000);
    WallClock::Current().SetNow(*ParseLocalTime("2026-12-25T19:05:00"));
    Open();
    ASSERT_TRUE(ads_test::RewardedAdLoaded(engine));
    Settle();
  }
  static bool BannerShown() { return FindObjectOfType<local::AdBannerStrip>() != nullptr; }
};

TEST_F(GarageWatchAdTest, TheWatchButtonPaysTheRewardOnlyWhenTheAdWasWatched) {
  OpenWithAds();
  EXPECT_EQ(Control<UIButton>("WatchAdButton")->gameObject().GetComponentInChildren<SpriteText>()->text,
            "Watch an ad: +500");
  Press("WatchAdButton");
  ASSERT_EQ(ads_test::OverlaysShown(), 1u);
  ads_test::StepReal(engine, 2);
  ads_test::CloseAd(engine);  // before the reward
  Settle();
  EXPECT_EQ(garage->cash, 1000);
  EXPECT_FALSE(Shown(garage->dialogBox));
  ASSERT_TRUE(ads_test::RewardedAdLoaded(engine));
  Press("WatchAdButton");
  ads_test::StepReal(engine, ads_test::kRewardSeconds + 0.5);
  EXPECT_EQ(garage->cash, 1000);  // paid once the ad is off the screen
  ads_test::CloseAd(engine);
  EXPECT_EQ(ads_test::OverlaysShown(), 0u) << "the reward's dialogue stood in the ad's way";
  Settle();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(garage->cash, 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1500);
  EXPECT_TRUE(Shown(garage->dialogBox));
}

TEST_F(GarageWatchAdTest, TheBadgeGrantsTheDoubledRacesOnlyForAWatchedAd) {
  OpenWithAds();
  Press("CoinMultiplierButton");
  ASSERT_EQ(ads_test::OverlaysShown(), 1u);
  EXPECT_EQ(PlayerData::coinMultiplier, 0);
  ads_test::WatchToTheEnd(engine);
  Settle();
  EXPECT_EQ(PlayerData::coinMultiplier, 10);
  EXPECT_EQ(garage->coinMultiplierBadge->GetComponent<CoinMultiplierBadge>()->caption->text, "x2 coins: 10 races");
}

// The back key closes the ad and only the ad: the garage behind it does not quit.
TEST_F(GarageWatchAdTest, TheBackKeyClosesTheAdNotTheGarage) {
  OpenWithAds();
  Press("WatchAdButton");
  KeyStroke(KeyCode::Escape);
  Settle();
  EXPECT_EQ(ads_test::OverlaysShown(), 0u);
  EXPECT_FALSE(log.Contains("quitting"));
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_EQ(garage->cash, 1000);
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
