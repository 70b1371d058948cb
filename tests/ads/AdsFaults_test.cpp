// Every failure the ads can meet, made by the desktop network's faults file and met
// through the game's own manager: each reports its event after the caller's callback,
// shows nothing and pays no reward.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/LocalAdNetwork.h"
#include "platform/content_folder.h"
#include "scenes/AdsBuilder.h"
#include "platform/gui_test_scene.h"

using Ads::AdsManager;

namespace {

// Declared outside the fixture so that FaultCase and the rows below can use it.
enum class Show { Interstitial, Rewarded, AppOpen };

// One row sets a fault and names the exact message and log line it must lead to. The name becomes
// part of the test's name, so it may hold only letters and digits.
struct FaultCase {
  const char* name;
  const char* faults;     // the "ads" section
  Show show;
  double watchSeconds;    // real seconds the ad is watched before its close button
  const char* failure;    // what the caller's onFailed hears
  const char* logLine;    // a line the failure leaves in the log
};

class AdsFaultsTest : public GuiTest, public testing::WithParamInterface<FaultCase> {
 protected:
  // `faults` is pasted in as the value of "ads" and so must be a complete JSON object, "{}" for no
  // fault. The file is written before the network is installed on the same folder, so the network
  // finds it whenever it reads it.
  AdsManager& Start(const std::string& faults) {
    std::ofstream(dataDir / "services_faults.json") << "{\"ads\": " << faults << "}";
    ads_test::InstallLocalAdNetwork(engine, dataDir);
    AdsManager& manager = EnsureAdsManager(platform::ContentFolder(), BannerInScene::Shown);
    ads_test::StepReal(engine, 1);  // initialised (unless told otherwise) and loaded
    return manager;
  }
  // The member function hides the enumeration of the same name, hence the leading :: on the
  // parameter's type.
  void Show(AdsManager& manager, ::Show show) {
    const auto failed = [this](const std::string& error) { said.push_back("failed:" + error); };
    const auto closed = [this] { said.push_back("closed"); };
    switch (show) {
      case Show::Interstitial: return manager.ShowInterstitial(closed, failed);
      // Only this format takes a reward callback, so "rewarded" can enter the list from here
      // alone.
      case Show::Rewarded: return manager.ShowRewarded([this] { said.push_back("rewarded"); }, closed, failed);
      case Show::AppOpen: return manager.ShowAppOpen(closed, failed);
    }
  }
  // The caller's callbacks and the manager's events share this list in order of arrival; the
  // "event:" prefix tells the events apart.
  std::vector<std::string> said;
};

TEST_P(AdsFaultsTest, TheFailureIsReportedAfterTheCallersCallback) {
  const FaultCase& c = GetParam();
  AdsManager& manager = Start(c.faults);
  const auto event = [this](std::string error) { said.push_back("event:" + error); };
  // One handler serves all three events, so the test checks when the event comes and what it says,
  // but not which format raised it.
  for (auto* failures : {&manager.OnInterstitialFailed, &manager.OnRewardedFailed, &manager.OnAppOpenFailed}) {
    failures->Subscribe(event);
  }
  manager.OnRewardedEarned.Subscribe([this] { said.push_back("event:earned"); });
  Show(manager, c.show);
  ads_test::StepReal(engine, 0.2);  // a show's failure comes on a later frame
  // A fault that keeps the ad from appearing leaves no overlay, and the test goes straight to its
  // checks. Otherwise the ad is watched for the row's time and then closed.
  if (ads_test::OverlaysShown() > 0) {
    ads_test::StepReal(engine, c.watchSeconds);
    ads_test::CloseAd(engine);
  }
  EXPECT_EQ(ads_test::OverlaysShown(), 0u);
  const std::string failure = c.failure;
  // At least two lines and not exactly two, because a rewarded ad closed early also reports
  // "closed" after its failure. The assertion guards the indexing below.
  ASSERT_GE(said.size(), 2u) << testing::PrintToString(said);
  EXPECT_EQ(said[0], "failed:" + failure);
  EXPECT_EQ(said[1], "event:" + failure);
  for (const std::string& line : said) EXPECT_NE(line, "rewarded");
  EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
}


// The rows follow an ad through its life. An initialisation fault reaches the caller as "Not
// initialized."; a load fault reaches it as "not ready", with the network's reason only in the
// log; a show fault passes the network's own message on, as "broken" does. The last two rows give
// the same message for different reasons: 10 seconds watched with the reward withheld, and 2
// seconds of a faultless ad whose countdown has not ended.
INSTANTIATE_TEST_SUITE_P(
    Faults, AdsFaultsTest,
    testing::Values(
        FaultCase{"InitialisationRefused", R"({"initialize": "offline"})", Show::Rewarded, 0, "Not initialized.",
                  "[AdsManager] Ads provider init failed: offline"},
        FaultCase{"InitialisationNeverEnds", R"({"initialize": "never"})", Show::Interstitial, 0, "Not initialized.",
                  "[AdsManager] Interstitial failed: Not initialized."},
        FaultCase{"RewardedLoadFails", R"({"load": {"rewarded": "no fill"}})", Show::Rewarded, 0,
                  "Rewarded ad is not ready.", "Rewarded load failed [ca-app-pub-3940256099942544/5224354917]: no fill"},
        FaultCase{"AppOpenLoadFails", R"({"load": {"appOpen": "no fill"}})", Show::AppOpen, 0, "AppOpen ad is not ready.",
                  "AppOpen load failed [ca-app-pub-3940256099942544/9257395921]: no fill"},
        FaultCase{"InterstitialShowFails", R"({"show": {"interstitial": "broken"}})", Show::Interstitial, 0, "broken",
                  "Interstitial show failed [ca-app-pub-3940256099942544/1033173712]: broken"},
        FaultCase{"RewardedShowFails", R"({"show": {"rewarded": "broken"}})", Show::Rewarded, 0, "broken",
                  "Rewarded show failed [ca-app-pub-3940256099942544/5224354917]: broken"},
        FaultCase{"AppOpenShowFails", R"({"show": {"appOpen": "broken"}})", Show::AppOpen, 0, "broken",
                  "[AdsManager] AppOpen failed: broken"},
        FaultCase{"TheRewardNeverComes", R"({"reward": "never"})", Show::Rewarded, 10,
                  "User closed before earning reward.", "[AdsManager] Rewarded failed: User closed before earning reward."},
        FaultCase{"ClosedBeforeTheCountdownEnds", "{}", Show::Rewarded, 2, "User closed before earning reward.",
                  "[AdsManager] Rewarded failed: User closed before earning reward."}),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

// This test runs once, outside the rows, so it must not call GetParam. It never asks for the
// banner itself: the shipped configuration shows one as soon as the ads are initialised.
TEST_F(AdsFaultsTest, ABannerThatFailsToLoadIsLogged) {
  Start(R"({"banner": "no banner"})");
  ads_test::StepReal(engine, 1);
  EXPECT_TRUE(log.Contains("[AdMobProvider] Banner load failed [ca-app-pub-3940256099942544/6300978111]: no banner"));
}

}  // namespace
