// The ad configuration file: the shipped one is read as it stands; a missing or damaged
// one is logged, leaves the manager without a configuration and uninitialised, and the
// game runs on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/AdsManager.h"
#include "ads/ScriptedAdNetwork.h"
#include "platform/content_folder.h"
#include "scenes/AdsBuilder.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

using Ads::AdsConfig;
using Ads::AdsManager;
using Ads::Core::BannerPosition;

namespace {

class AdsConfigTest : public EngineTest {
 protected:
  // The engine belongs to the base class, which is constructed first, so this initialiser can
  // already use it.
  ads_test::ScriptedAdNetwork& network = ads_test::ScriptedAdNetwork::Install(engine);
};

// The expected values are the defaults of AdsConfig, so the shipped file and those defaults have
// to change together. RewardedId() is compared with the Android identifier, which pins the choice
// this build makes.
TEST_F(AdsConfigTest, TheShippedConfigurationIsReadAsItStands) {
  const auto load = AdsContent::Load(AdsContent::File(platform::ContentFolder()));
  // A failed load stops the test here, before the comparisons read a value that was not filled.
  ASSERT_TRUE(load.ok()) << load.error;
  const AdsConfig defaults;
  EXPECT_EQ(load.value.androidAppId, defaults.androidAppId);
  EXPECT_EQ(load.value.RewardedId(), defaults.androidRewardedId);
  EXPECT_EQ(load.value.iosAppOpenId, defaults.iosAppOpenId);
  EXPECT_EQ(load.value.bannerPosition, BannerPosition::BottomCenter);
  EXPECT_TRUE(load.value.autoShowBannerOnInit);
}

// Every case differs from the shipped file in one respect and must end in the same state, so a new
// kind of damage needs only a new row.
TEST_F(AdsConfigTest, AMissingOrDamagedFileLeavesTheAdsOff) {
  std::string shipped;
  {
    std::ifstream in(AdsContent::File(platform::ContentFolder()));
    shipped.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The text in `from` must occur in the shipped file to the letter, spacing included: otherwise
  // find returns npos and replace throws std::out_of_range.
  const auto replaced = [&shipped](const std::string& from, const std::string& to) {
    std::string text = shipped;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
  };
  // The left-out key is renamed instead of cut, which keeps the JSON well formed, so that case
  // turns on the keys and not on the syntax.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"not JSON", std::string("{\"format\": 1, ")},
      {"unknown key", replaced("\"format\": 1,", "\"format\": 1, \"extra\": 2,")},
      {"key left out", replaced("\"autoShowBannerOnInit\": true", "\"unused\": true")},
      {"unknown position", replaced("\"BottomCenter\"", "\"Middle\"")},
      {"empty identifier", replaced("\"ca-app-pub-3940256099942544/5224354917\"", "\"\"")},
      {"identifier too long", replaced("\"ca-app-pub-3940256099942544/5224354917\"", "\"" + std::string(400, 'x') + "\"")},
      {"newer format", replaced("\"format\": 1", "\"format\": 2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's manager and log lines go first; otherwise an old line could satisfy the
    // log checks below.
    engine.DestroyAllObjects(true);
    log.Clear();
    ScratchFolder content("ads-config");
    std::filesystem::create_directories(content / "ads");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager is set up.
    if (c.text) std::ofstream(AdsContent::File(content)) << *c.text;
    AdsManager& manager = EnsureAdsManager(content, BannerInScene::Shown);
    // Several frames pass, so a manager that is still uninitialised was not merely asked too
    // early.
    Step(5);
    EXPECT_FALSE(manager.config.has_value());
    EXPECT_TRUE(log.Contains("ads: ")) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_TRUE(log.Contains("[AdsManager] No AdsConfig assigned; ads stay off for this run."));
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(network.initialized);
    bool failed = false;
    // The failure has to arrive inside the call, since no step separates it from the check.
    manager.ShowRewarded([] { FAIL() << "no reward without ads"; }, {}, [&failed](const std::string&) { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(network.banners.empty());
  }
}

}  // namespace
