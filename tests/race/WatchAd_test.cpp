// The result panel's watch button: a rewarded ad watched to its reward pays half the
// race's coins once; an ad closed early pays nothing; with ads off there is no button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "ads/ScriptedAdNetwork.h"
#include "platform/gui.h"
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
  // with the watch button popped in; the ads are ready.
  void ToTheResultPanel() {
    PlayerPrefs::SetInt("Distance0", 5000);
    Build(0, RaceTrack{.levelIdx = 0});
    EnsureAdsManager(std::filesystem::path(kDefaultContentDir), BannerInScene::Hidden);
    Advance(GameManager::kCountdownSeconds + 0.05);
    network.CompleteInit();
    network.AnswerLoads();
    gm->distancePlayer = 100;
    gm->cash = kRaceCoins;
    gm->Lose(GameManager::LoseState::Crash);
    gm->FinishGUI();
    Advance(RaceEnd::kFinishDelaySeconds + 3);
    ASSERT_TRUE(gm->isPaidOut);
    paidOut = PlayerData::GetCoins();
  }
  bool WatchButtonShown() { return gui().watchAds && gui().watchAds->activeInHierarchy(); }
  void TapWatch() {
    UIManager::instance().TapControl("WatchAds");
    Step(2);
  }

  ads_test::ScriptedAdNetwork& network = ads_test::ScriptedAdNetwork::Install(engine);
  int paidOut = 0;
};

// Taps during the ad and a close reported twice change nothing: one ad, one bonus.
TEST_F(WatchAdTest, AnAdWatchedToItsRewardPaysTheBonusOnce) {
  ToTheResultPanel();
  ASSERT_TRUE(WatchButtonShown());
  TapWatch();
  ASSERT_EQ(network.shows, 1);
  TapWatch();
  EXPECT_EQ(network.shows, 1);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut);  // nothing before the reward
  network.Earn();
  network.Earn();
  network.Close();
  network.Close();
  Step(2);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut + kBonus);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), paidOut + kBonus);
  EXPECT_FALSE(WatchButtonShown());
  network.AnswerLoads();
  TapWatch();
  EXPECT_EQ(network.shows, 1);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut + kBonus);
}

TEST_F(WatchAdTest, AnAdClosedBeforeItsRewardPaysNothingAndTheOfferStays) {
  ToTheResultPanel();
  TapWatch();
  network.Close();
  Step(2);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut);
  EXPECT_TRUE(WatchButtonShown());
  TapWatch();  // the next ad is still on its way: refused
  EXPECT_EQ(network.shows, 1);
  network.AnswerLoads();
  TapWatch();
  ASSERT_EQ(network.shows, 2);
  network.Earn();
  network.Close();
  Step(2);
  EXPECT_EQ(PlayerData::GetCoins(), paidOut + kBonus);
}

TEST_F(WatchAdTest, WithAdsSwitchedOffThereIsNoWatchButton) {
  DesktopOptions::SetShowAds(false);
  ToTheResultPanel();
  EXPECT_FALSE(WatchButtonShown());
  TapWatch();
  EXPECT_EQ(network.shows, 0);
}

// The race hides the banner the manager shows at start, so it never covers the drive buttons.
TEST_F(WatchAdTest, TheBannerIsHiddenDuringTheRace) {
  ToTheResultPanel();
  ASSERT_TRUE(Ads::AdsManager::Instance()->config->autoShowBannerOnInit);
  ASSERT_EQ(network.banners.size(), 1u);
  EXPECT_FALSE(network.banners[0]->visible);
}

}  // namespace
