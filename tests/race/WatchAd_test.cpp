// The result panel's watch button over the desktop's own ad network: a rewarded ad
// watched to its reward pays half the race's coins once, however often the player taps
// or the ad reports its end; an ad closed early pays nothing; with ads off there is no
// button; the race hides the banner.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "ads/LocalAdNetwork.h"
#include "ads/ScriptedAdNetwork.h"
#include "platform/content_folder.h"
#include "platform/gui.h"
#include "platform/local/ad_banner.h"
#include "platform/time.h"
#include "progress/DesktopOptions.h"
#include "progress/PlayerData.h"
#include "race/GuiList.h"
#include "race/RaceEnd.h"
#include "race/race_test_scene.h"
#include "scenes/AdsBuilder.h"

using namespace platform;
using race_test::RaceTest;

namespace {

constexpr int kRaceCoins = 41;
constexpr int kBonus = 21;  // half of 41, rounded up

class WatchAdTest : public RaceTest {
 protected:
  // A race on level 0 that earns kRaceCoins and sets no record, to its result panel
  // with the watch button popped in and the ads loaded meanwhile.
  void ToTheResultPanel() {
    PlayerPrefs::SetInt("Distance0", 5000);
    Build(0, RaceTrack{.levelIdx = 0});
    EnsureAdsManager(platform::ContentFolder(), BannerInScene::Hidden);
    Advance(GameManager::kCountdownSeconds + 0.05);
    Ready();
    gm->distancePlayer = 100;
    gm->cash = kRaceCoins;
    gm->Lose(GameManager::LoseState::Crash);
    gm->FinishGUI();
    Advance(RaceEnd::kFinishDelaySeconds + 3);
    ASSERT_TRUE(gm->isPaidOut);
    paidOut = PlayerData::GetCoins();
  }
  virtual void Ready() {}
  bool WatchButtonShown() { return gui().watchAds && gui().watchAds->activeInHierarchy(); }
  void TapWatch() {
    UIManager::instance().TapControl("WatchAds");
    Step(2);
  }

  int paidOut = 0;
};

class LocalWatchAdTest : public WatchAdTest {
 protected:
  LocalWatchAdTest() { ads_test::InstallLocalAdNetwork(engine, dataDir); }
  void Ready() override { ASSERT_TRUE(ads_test::RewardedAdLoaded(engine)); }
};

TEST_F(LocalWatchAdTest, AnAdWatchedToItsRewardPaysTheBonusOnce) {
  ToTheResultPanel();
  ASSERT_TRUE(WatchButtonShown());
  TapWatch();
  ASSERT_EQ(ads_test::OverlaysShown(), 1u);
  EXPECT_EQ(Time::timeScale(), 0);
  TapWatch();  // the overlay takes the taps
  EXPECT_EQ(ads_test::OverlaysShown(), 1u);
  ads_test::StepReal(engine, ads_test::kRewardSeconds + 0.5);
  ads_test::CloseAd(engine);
  EXPECT_EQ(ads_test::OverlaysShown(), 0u);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut + kBonus);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), paidOut + kBonus);
  EXPECT_FALSE(WatchButtonShown());  // once a race
}

TEST_F(LocalWatchAdTest, AnAdClosedBeforeItsRewardPaysNothingAndTheOfferStays) {
  ToTheResultPanel();
  TapWatch();
  ads_test::StepReal(engine, 2);
  ads_test::CloseAd(engine);
  EXPECT_EQ(ads_test::OverlaysShown(), 0u);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut);
  EXPECT_TRUE(WatchButtonShown());
  EXPECT_TRUE(log.Contains("[AdsManager] Rewarded failed: User closed before earning reward."));
}

TEST_F(LocalWatchAdTest, WithAdsSwitchedOffThereIsNoWatchButton) {
  DesktopOptions::SetShowAds(false);
  ToTheResultPanel();
  EXPECT_FALSE(WatchButtonShown());
  TapWatch();
  EXPECT_EQ(ads_test::OverlaysShown(), 0u);
}

// The manager shows the banner at start (the shipped configuration asks for it); the
// race takes it down, so it never covers the drive buttons.
TEST_F(LocalWatchAdTest, TheBannerIsHiddenDuringTheRace) {
  ToTheResultPanel();
  ASSERT_TRUE(Ads::AdsManager::Instance()->config->autoShowBannerOnInit);
  EXPECT_TRUE(log.Contains("[AdsManager] Banner hidden."));
  EXPECT_EQ(FindObjectOfType<local::AdBannerStrip>(), nullptr);
}

// An ad whose network reports its reward and its close twice still pays once.
class ScriptedWatchAdTest : public WatchAdTest {
 protected:
  void Ready() override {
    network.CompleteInit();
    network.AnswerLoads();
  }
  ads_test::ScriptedAdNetwork& network = ads_test::ScriptedAdNetwork::Install(engine);
};

TEST_F(ScriptedWatchAdTest, RewardAndCloseReportedTwicePayOnce) {
  ToTheResultPanel();
  TapWatch();
  ASSERT_EQ(network.shows, 1);
  TapWatch();
  EXPECT_EQ(network.shows, 1);
  network.Earn();
  network.Earn();
  network.Close();
  network.Close();
  Step(2);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut + kBonus);
}

}  // namespace
