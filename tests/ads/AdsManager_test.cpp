// The ad manager and its provider over a network whose answers the test gives: start-up,
// the guards, each format's show with its callbacks and events in order, reloads, the
// banner, and the one instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/ScriptedAdNetwork.h"
#include "platform/gameobject.h"
#include "platform/scene.h"
#include "support/EngineFixture.h"

using namespace platform;
using Ads::AdsConfig;
using Ads::AdsManager;
using Ads::Core::BannerPosition;
using ads_test::ScriptedAdNetwork;

namespace {

// The defaults of AdsConfig. It must stay above kFormats, which binds references to its strings,
// because objects in one file are initialised in the order they are defined.
const AdsConfig kConfig;

// Tests move time with Step and give the network's answers by hand, then compare `said`, one list
// that takes callbacks and events as they arrive. A wrong order therefore fails as surely as a
// missing line.
class AdsTest : public EngineTest {
 protected:
  // Nothing has started when this returns: the configuration and the subscriptions are in place
  // before the first Step, so no event is missed. The manager gets its own copy of kConfig, which
  // a test may edit without touching the others.
  AdsManager& Manager(bool withConfig = true) {
    auto* manager = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    if (withConfig) manager->config = kConfig;
    Record(*manager);
    return *manager;
  }
  // Initialised, with one ad of each format loaded.
  AdsManager& Ready() {
    // The order is fixed: the step starts the initialisation, CompleteInit answers it and sets off
    // the preloads, and AnswerLoads fills them. The list is emptied last, so "event:Initialized"
    // stays out of the tests' expectations.
    AdsManager& manager = Manager();
    Step();
    network.CompleteInit();
    network.AnswerLoads();
    said.clear();
    return manager;
  }
  // Every event, as "event:Name" (with the error after a colon).
  void Record(AdsManager& m) {
    // Each call makes a handler with its own copy of the text, because the handler runs long after
    // Record has returned.
    const auto note = [this](std::string text) { return [this, text] { said.push_back("event:" + text); }; };
    // The error is added when the event fires: noteError("RewardedFailed") hearing "no fill"
    // records "event:RewardedFailed:no fill".
    const auto noteError = [this](std::string text) {
      return [this, text](std::string error) { said.push_back("event:" + text + ":" + error); };
    };
    m.OnInitialized.Subscribe(note("Initialized"));
    m.OnInitFailed.Subscribe(noteError("InitFailed"));
    m.OnInterstitialClosed.Subscribe(note("InterstitialClosed"));
    m.OnInterstitialFailed.Subscribe(noteError("InterstitialFailed"));
    m.OnRewardedEarned.Subscribe(note("RewardedEarned"));
    m.OnRewardedClosed.Subscribe(note("RewardedClosed"));
    m.OnRewardedFailed.Subscribe(noteError("RewardedFailed"));
    m.OnBannerShown.Subscribe(note("BannerShown"));
    m.OnBannerHidden.Subscribe(note("BannerHidden"));
    m.OnAppOpenClosed.Subscribe(note("AppOpenClosed"));
    m.OnAppOpenFailed.Subscribe(noteError("AppOpenFailed"));
  }
  // The text goes in without a prefix, so the caller's "closed" can't be mistaken for the
  // manager's "event:RewardedClosed".
  std::function<void()> Says(std::string text) {
    return [this, text] { said.push_back(text); };
  }
  // SaysError("failed") hearing "no fill" records "failed:no fill".
  std::function<void(const std::string&)> SaysError(std::string text) {
    return [this, text](const std::string& error) { said.push_back(text + ":" + error); };
  }

  ScriptedAdNetwork& network = ScriptedAdNetwork::Install(engine);
  std::vector<std::string> said;
};

using Lines = std::vector<std::string>;

// A show of each full-screen format by name, with the caller's callbacks.
struct FormatCase {
  const char* name;
  AdFormat format;
  // A reference into kConfig, which lives as long as the table does.
  const std::string& unit;
  // A plain function pointer, so the lambdas in the table can't capture anything and get all they
  // need as arguments.
  void (*show)(AdsManager&, std::function<void()> closed, std::function<void(const std::string&)> failed);
  bool (*ready)(const AdsManager&);
};

// The rows stand in the order in which the manager preloads, since the first test compares request
// i with row i. The rewarded row passes an empty reward callback, so its reward shows up only as
// the event.
const FormatCase kFormats[] = {
    {"Interstitial", AdFormat::Interstitial, kConfig.androidInterstitialId,
     [](AdsManager& m, auto closed, auto failed) { m.ShowInterstitial(closed, failed); },
     [](const AdsManager& m) { return m.IsInterstitialReady(); }},
    {"Rewarded", AdFormat::Rewarded, kConfig.androidRewardedId,
     [](AdsManager& m, auto closed, auto failed) { m.ShowRewarded({}, closed, failed); },
     [](const AdsManager& m) { return m.IsRewardedReady(); }},
    {"AppOpen", AdFormat::AppOpen, kConfig.androidAppOpenId,
     [](AdsManager& m, auto closed, auto failed) { m.ShowAppOpen(closed, failed); },
     [](const AdsManager& m) { return m.IsAppOpenReady(); }},
};

// Each stage is checked before the next is released: creating the manager touches nothing, the
// first frame asks the network to start, and only its answer brings the event and the three
// requests.
TEST_F(AdsTest, InitialisesOnItsFirstFrameThenPreloadsEachFormat) {
  AdsManager& manager = Manager();
  EXPECT_FALSE(network.initialized);
  Step();
  EXPECT_TRUE(log.Contains("[AdsManager] Initializing ads provider..."));
  EXPECT_FALSE(manager.IsInitialized());
  network.CompleteInit();
  EXPECT_TRUE(manager.IsInitialized());
  EXPECT_TRUE(log.Contains("[AdMobProvider] AdMob initialized."));
  EXPECT_TRUE(log.Contains("[AdsManager] Ads provider initialized."));
  EXPECT_TRUE(log.Contains("[AdsManager] Preloading interstitial, rewarded, and app open ads."));
  EXPECT_EQ(said, Lines{"event:Initialized"});
  // Asserted, because the loop below indexes three requests.
  ASSERT_EQ(network.requests.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(network.requests[i].format, kFormats[i].format);
    EXPECT_EQ(network.requests[i].adUnitId, kFormats[i].unit);
  }
  network.AnswerLoads();
  for (const FormatCase& c : kFormats) {
    EXPECT_TRUE(c.ready(manager)) << c.name;
    EXPECT_TRUE(log.Contains("[AdMobProvider] " + std::string(c.name) + " loaded [" + c.unit + "].")) << c.name;
  }
}

// The start ends at the failure: its event carries the network's message, and no preload follows.
TEST_F(AdsTest, AFailedInitialisationIsReportedAndLoadsNothing) {
  AdsManager& manager = Manager();
  Step();
  network.FailInit("offline");
  EXPECT_EQ(said, Lines{"event:InitFailed:offline"});
  EXPECT_TRUE(log.Contains("[AdsManager] Ads provider init failed: offline"));
  EXPECT_FALSE(manager.IsInitialized());
  EXPECT_TRUE(network.allRequests.empty());
}

TEST_F(AdsTest, QuietWithoutVerboseLoggingButWarningsStay) {
  AdsManager& manager = Manager();
  // Switched off before the first step, which would otherwise log its start-up line.
  manager.verboseLogging = false;
  Step();
  network.CompleteInit();
  // The loads are still unanswered, so this show is refused and leaves the warning checked below.
  // It passes no callbacks, which the manager has to accept.
  manager.ShowRewarded();
  EXPECT_FALSE(log.Contains("[AdsManager] Initializing ads provider..."));
  EXPECT_FALSE(log.Contains("[AdsManager] Ads provider initialized."));
  EXPECT_TRUE(log.Contains("[AdsManager] Rewarded ad is not ready."));
}

// Without a configuration nothing initialises; every show reports its failure through
// the caller and the event, and nothing reaches the network.
TEST_F(AdsTest, NotInitialisedEveryShowFailsAndNothingShows) {
  AdsManager& manager = Manager(false);
  Step(3);
  EXPECT_TRUE(log.Contains("[AdsManager] No AdsConfig assigned; ads stay off for this run."));
  EXPECT_FALSE(network.initialized);
  for (const FormatCase& c : kFormats) {
    said.clear();
    EXPECT_FALSE(c.ready(manager));
    c.show(manager, Says("closed"), SaysError("failed"));
    EXPECT_EQ(said, (Lines{"failed:Not initialized.", "event:" + std::string(c.name) + "Failed:Not initialized."}))
        << c.name;
  }
  said.clear();
  manager.ShowBanner();
  manager.HideBanner();
  manager.ReloadAll();
  EXPECT_TRUE(said.empty());
  // One line for each of the three calls above; the refused shows in the loop must not add to it.
  EXPECT_EQ(log.Count("[AdsManager] AdsManager is not initialized yet."), 3u);
  EXPECT_TRUE(network.allRequests.empty());
  EXPECT_TRUE(network.banners.empty());
  EXPECT_EQ(network.shows, 0);
}

// Asked for before its ad came: refused, and a new ad is on its way; no show is queued.
TEST_F(AdsTest, AShowBeforeTheAdLoadedFailsAndAsksForAnother) {
  AdsManager& manager = Manager();
  Step();
  network.CompleteInit();
  for (const FormatCase& c : kFormats) {
    said.clear();
    const std::string notReady = std::string(c.name) + " ad is not ready.";
    c.show(manager, Says("closed"), SaysError("failed"));
    EXPECT_EQ(said, (Lines{"failed:" + notReady, "event:" + std::string(c.name) + "Failed:" + notReady})) << c.name;
    EXPECT_TRUE(log.Contains("[AdsManager] " + notReady));
    // The first request is the preload, the second comes from the refused show.
    EXPECT_EQ(network.RequestsFor(c.format), 2u) << c.name;
  }
  // The answers arrive after the refusals. They fill the formats but must not bring up an ad for a
  // caller who has already been told of the failure.
  network.AnswerLoads();
  EXPECT_EQ(network.shows, 0);
  for (const FormatCase& c : kFormats) EXPECT_TRUE(c.ready(manager)) << c.name;
}

// A closed ad is gone at once, its successor asked for; the format is ready again when
// that one comes.
TEST_F(AdsTest, AfterACloseTheNextAdIsLoaded) {
  AdsManager& manager = Ready();
  for (const FormatCase& c : kFormats) {
    said.clear();
    c.show(manager, Says("closed"), SaysError("failed"));
    // Asserted, because the next line dereferences the result.
    ASSERT_NE(network.OnShow(), nullptr) << c.name;
    EXPECT_EQ(network.OnShow()->format, c.format);
    // The format stops being ready while its ad is still on screen, not only once it closes.
    EXPECT_FALSE(c.ready(manager)) << c.name;
    // Sent to every format. The other two must ignore it, as their expected lists hold no reward.
    network.Earn();
    network.Close();
    network.Close();  // reported twice: counted once
    const Lines expected = c.format == AdFormat::Rewarded
                               ? Lines{"event:RewardedEarned", "closed", "event:RewardedClosed"}
                               : Lines{"closed", "event:" + std::string(c.name) + "Closed"};
    EXPECT_EQ(said, expected) << c.name;
    // One request from the preload and one from the close; a second request for the repeated close
    // would make it three.
    EXPECT_EQ(network.RequestsFor(c.format), 2u) << c.name;
    EXPECT_FALSE(c.ready(manager)) << c.name;
    network.AnswerLoads();
    EXPECT_TRUE(c.ready(manager)) << c.name;
  }
  EXPECT_TRUE(log.Contains("[AdMobProvider] Interstitial shown [" + kConfig.androidInterstitialId + "]."));
}

// The reward, then the close, each the caller's before the event; a second earned
// notice pays nothing more.
TEST_F(AdsTest, ARewardedAdWatchedToTheEndRewardsOnceBeforeItCloses) {
  AdsManager& manager = Ready();
  manager.ShowRewarded(Says("rewarded"), Says("closed"), SaysError("failed"));
  network.Earn();
  network.Earn();
  network.Close();
  EXPECT_EQ(said, (Lines{"rewarded", "event:RewardedEarned", "closed", "event:RewardedClosed"}));
  EXPECT_TRUE(log.Contains("[AdMobProvider] Rewarded earned [" + kConfig.androidRewardedId + "]."));
  EXPECT_TRUE(log.Contains("[AdsManager] Reward earned."));
}

// An early close counts as a failure and as a close, in that order, so a caller that resumes on
// "closed" does so with or without a reward. The reward callback is not called.
TEST_F(AdsTest, ARewardedAdClosedBeforeItsRewardFailsThenCloses) {
  AdsManager& manager = Ready();
  manager.ShowRewarded(Says("rewarded"), Says("closed"), SaysError("failed"));
  network.Close();
  const std::string early = "User closed before earning reward.";
  EXPECT_EQ(said, (Lines{"failed:" + early, "event:RewardedFailed:" + early, "closed", "event:RewardedClosed"}));
  EXPECT_TRUE(log.Contains("[AdsManager] Rewarded failed: " + early));
  network.Earn();  // too late: the show is over
  // A late reward would have added a fifth line.
  EXPECT_EQ(said.size(), 4u);
}

// A show that fails reports the network's message and asks for the next ad.
TEST_F(AdsTest, AShowThatFailsReportsItAndLoadsTheNext) {
  AdsManager& manager = Ready();
  for (const FormatCase& c : kFormats) {
    said.clear();
    c.show(manager, Says("closed"), SaysError("failed"));
    // Unlike a rewarded ad closed early, a show that failed ends here: the Close that follows must
    // not add "closed".
    network.FailShow("no fill");
    network.Close();  // nothing more after the failure
    EXPECT_EQ(said, (Lines{"failed:no fill", "event:" + std::string(c.name) + "Failed:no fill"})) << c.name;
    EXPECT_TRUE(log.Contains("[AdsManager] " + std::string(c.name) + " failed: no fill"));
    // The preload, and one more that the failed show sets off.
    EXPECT_EQ(network.RequestsFor(c.format), 2u) << c.name;
  }
  EXPECT_TRUE(log.Contains("[AdMobProvider] Rewarded show failed [" + kConfig.androidRewardedId + "]: no fill"));
}

// A failed load leaves the format empty, without a retry, until ReloadAll.
TEST_F(AdsTest, AFailedLoadStaysEmptyUntilReloadAll) {
  AdsManager& manager = Manager();
  Step();
  network.CompleteInit();
  network.AnswerLoads("offline");
  EXPECT_TRUE(log.Contains("[AdMobProvider] Rewarded load failed [" + kConfig.androidRewardedId + "]: offline"));
  // Thirty frames without a fourth request rule out a retry on a later frame within that time.
  Step(30);
  EXPECT_EQ(network.allRequests.size(), 3u);
  EXPECT_FALSE(manager.IsRewardedReady());
  // One call asks again for all three formats, and the answers that follow make each of them
  // ready.
  manager.ReloadAll();
  network.AnswerLoads();
  EXPECT_TRUE(manager.IsInterstitialReady());
  EXPECT_TRUE(manager.IsRewardedReady());
  EXPECT_TRUE(manager.IsAppOpenReady());
}

// Repeated shows reuse one view. Hiding keeps that view for the next show, while destroying it
// ends it.
TEST_F(AdsTest, TwoBannerShowsMakeOneViewThatHidesAndGoes) {
  AdsManager& manager = Ready();
  manager.ShowBanner();
  manager.ShowBanner();
  ASSERT_EQ(network.banners.size(), 1u);
  // The record is read again after DestroyBanner, so the scripted network has to keep it in its
  // list and only mark it destroyed.
  const ads_test::BannerRecord& banner = *network.banners[0];
  EXPECT_EQ(banner.loads, 1);
  EXPECT_TRUE(banner.visible);
  EXPECT_EQ(banner.place, BannerPlace::BottomCenter);
  // Two shows but one request: the second call found the view already there.
  EXPECT_EQ(log.Count("[AdMobProvider] Banner requested [" + kConfig.androidBannerId + "]."), 1u);
  EXPECT_TRUE(log.Contains("[AdMobProvider] Banner loaded [" + kConfig.androidBannerId + "]."));
  manager.HideBanner();
  EXPECT_FALSE(banner.visible);
  manager.ShowBanner();
  EXPECT_TRUE(banner.visible);
  EXPECT_EQ(network.banners.size(), 1u);
  manager.DestroyBanner();
  EXPECT_TRUE(banner.destroyed);
  EXPECT_TRUE(log.Contains("[AdsManager] Banner destroyed."));
  // Three shows and one hide give four events although only one view was made; destroying it adds
  // none of the recorded ones.
  EXPECT_EQ(said, (Lines{"event:BannerShown", "event:BannerShown", "event:BannerHidden", "event:BannerShown"}));
  manager.HideBanner();  // no view: nothing to hide
  // Still the one line from the earlier hide, so the call after DestroyBanner reached no view.
  EXPECT_EQ(log.Count("[AdMobProvider] Banner hidden [" + kConfig.androidBannerId + "]."), 1u);
}

TEST_F(AdsTest, EachPositionHasItsPlaceAndAnyOtherIsTheBottomCentre) {
  // The last two values, 9 and -1, lie outside the known positions and must give the same place as
  // 1.
  const std::pair<int, BannerPlace> cases[] = {
      {0, BannerPlace::TopCenter},   {1, BannerPlace::BottomCenter}, {2, BannerPlace::TopLeft},
      {3, BannerPlace::TopRight},    {4, BannerPlace::BottomLeft},   {5, BannerPlace::BottomRight},
      {6, BannerPlace::Center},      {9, BannerPlace::BottomCenter}, {-1, BannerPlace::BottomCenter},
  };
  for (const auto& [value, place] : cases) {
    // A manager left over from the previous case would make the new one destroy itself as a second
    // copy, so the old one goes first and a frame passes.
    engine.DestroyAllObjects(true);
    Step();
    AdsManager& manager = Manager();
    // Set before the step that starts the manager, and on its own copy of the configuration.
    manager.config->bannerPosition = static_cast<BannerPosition>(value);
    Step();
    network.CompleteInit();
    // The network outlives the cases and its list keeps growing, so each case counts from where
    // the last one ended.
    const std::size_t before = network.banners.size();
    manager.ShowBanner();
    ASSERT_EQ(network.banners.size(), before + 1) << value;
    EXPECT_EQ(network.banners.back()->place, place) << value;
  }
}

TEST_F(AdsTest, TheBannerShowsAtStartWhenTheConfigurationAsks) {
  AdsManager& manager = Manager();
  // The defaults leave this off, which is why the first test sees no banner event after
  // initialisation.
  manager.config->autoShowBannerOnInit = true;
  Step();
  network.CompleteInit();
  ASSERT_EQ(network.banners.size(), 1u);
  EXPECT_TRUE(network.banners[0]->visible);
  // The banner comes after the initialised event, without a call to ShowBanner from the test.
  EXPECT_EQ(said, (Lines{"event:Initialized", "event:BannerShown"}));
}

TEST_F(AdsTest, ASecondManagerDestroysItselfAndTheFirstOutlivesSceneLoads) {
  // A scene with a single object, enough to make a real scene change.
  SceneManager::Register("AdsTestEmpty", [] { GameObject::Create("Scenery"); });
  AdsManager& first = Manager();
  Step();
  GameObject* second = GameObject::Create("AnotherAdsManager");
  second->AddComponent<AdsManager>();
  // The second manager removes its whole object within this frame, and the instance must still be
  // the first.
  Step();
  EXPECT_EQ(GameObject::Find("AnotherAdsManager"), nullptr);
  EXPECT_EQ(AdsManager::Instance(), &first);
  // Answered after the second manager has gone and before the scene changes, so the state checked
  // below has to survive the load.
  network.CompleteInit();
  SceneManager::LoadScene("AdsTestEmpty");
  Step(2);
  // Asserted, because `first` would be a dangling reference if the scene load had destroyed the
  // manager.
  ASSERT_EQ(AdsManager::Instance(), &first);
  EXPECT_TRUE(first.IsInitialized());
  EXPECT_EQ(network.allRequests.size(), 3u);  // one start-up, not one per scene
}

}  // namespace
