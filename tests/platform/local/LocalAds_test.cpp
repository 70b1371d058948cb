/*
 * Checks the local ad network through its public requests: initialising, loading, showing and
 * banners, with sound data, injected faults and damaged files. A test writes its files into the
 * data folder first and installs the network afterwards, then steps frames until the answers come.
 * The fault tests send one fixed round of requests through Run, which gathers the results into a
 * single record, and each table row judges that record. The damaged-file tests compare the exact
 * message, which names the file and the field at fault.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/content_folder.h"
#include "platform/local/ad_house_ads.h"
#include "platform/local/ad_overlay.h"
#include "platform/local/LocalAdsScene.h"
#include "platform/time.h"

namespace {

using platform::AdFormat;
using platform::local::AdOverlay;

// A load answers neither inside the call nor in the frame that asked, and the paused
// game (time scale 0, as under the pause menu) does not hold it up: it runs on real time.
TEST_F(LocalAdsTest, ALoadAnswersOnALaterFrameWithAHouseAdEvenWhileTheGameIsPaused) {
  Install();
  // With the scale at 0 game time never advances, so a load delay counted in game time would use
  // up the 600 frames of StepUntil and fail.
  platform::Time::SetTimeScale(0);
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    auto answer = RequestAd(format);
    EXPECT_FALSE(answer->answered) << "answered inside the call";
    // One frame is too short for the load delay; an answer here would mean that the delay was
    // skipped.
    Step();
    EXPECT_FALSE(answer->answered) << "answered before the load delay";
    ASSERT_TRUE(StepUntil([&] { return answer->answered; }));
    EXPECT_NE(answer->ad, nullptr);
    EXPECT_EQ(answer->error, "");
  }
}

// The initialisation's answer comes on a later frame, and never twice.
TEST_F(LocalAdsTest, InitialisingCompletesOnALaterFrame) {
  Install();
  // A count rather than a flag, so that a second completion within the three frames shows as 2.
  int completed = 0;
  network().Initialize([&] { ++completed; }, [](const std::string& message) { FAIL() << message; });
  EXPECT_EQ(completed, 0);
  Step(3);
  EXPECT_EQ(completed, 1);
}

// House ads that cannot be read leave the network with nothing to serve: every load
// and banner fails, saying why.
TEST_F(LocalAdsTest, WithoutItsHouseAdsEveryLoadFailsNamingTheReason) {
  // Valid JSON that lacks `rewardSeconds`, so the refusal comes from checking the fields and not
  // from parsing.
  std::ofstream(dataDir / "house_ads.json") << R"({"format": 1, "loadSeconds": 0.3})";
  // The fixture's Install always points at the content folder's house ads, so the network is set
  // up by hand with the damaged file.
  platform::local::LocalAdsConfig config;
  config.dataDir = dataDir.string();
  config.definitionsPath = (dataDir / "house_ads.json").string();
  engine.Get<platform::AdsSdk>().Install(platform::local::MakeLocalAdNetwork(engine, config));
  // No frame has run yet: the file is read, and its error logged, while the network is being
  // installed.
  EXPECT_TRUE(log.Contains("ads: house_ads.json: rewardSeconds: missing"));
  auto answer = RequestAd(AdFormat::Rewarded);
  ASSERT_TRUE(StepUntil([&] { return answer->answered; }));
  EXPECT_EQ(answer->ad, nullptr);
  EXPECT_EQ(answer->error, "no house ads (house_ads.json: rewardSeconds: missing)");
  auto banner = network().CreateBanner("unit", platform::BannerPlace::TopCenter);
  // An empty text stands for "no answer yet", which is what the wait below tests.
  std::string bannerError;
  banner->loadFailed = [&](const std::string& message) { bannerError = message; };
  banner->Load();
  ASSERT_TRUE(StepUntil([&] { return !bannerError.empty(); }));
  EXPECT_EQ(bannerError, answer->error);
}

// What one run of requests led to. The optional members tell a callback that never came from one
// that came with a text, while for the load errors an empty text means success.
struct Observed {
  std::optional<std::string> initFailed;
  bool initCompleted = false;
  std::string rewardedLoad, interstitialLoad;  // the load errors
  std::optional<std::string> interstitialShowFailed;
  bool interstitialOverlay = false;
  std::string countdownAfterTenSeconds;
  bool earned = false;
  std::optional<std::string> bannerFailed;
  bool bannerLoaded = false;
};

class LocalAdsFaultsTest : public LocalAdsTest {
 protected:
  // Runs every request once with the faults given.
  Observed Run(const std::string& faults) {
    // The faults file has to be written before the network is made, and Install does both in that
    // order. The callbacks below write into the local `seen`, so the frames that bring their
    // answers are run before it is returned.
    Install(faults);
    Observed seen;
    network().Initialize([&] { seen.initCompleted = true; }, [&](const std::string& m) { seen.initFailed = m; });
    auto rewarded = RequestAd(AdFormat::Rewarded);
    auto interstitial = RequestAd(AdFormat::Interstitial);
    auto banner = network().CreateBanner("unit", platform::BannerPlace::BottomCenter);
    banner->loaded = [&] { seen.bannerLoaded = true; };
    banner->loadFailed = [&](const std::string& m) { seen.bannerFailed = m; };
    banner->Load();
    // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros can't be used in a function
    // that returns a value. Only the two loads are waited for: under some faults the initialise or
    // banner callback never comes, and waiting for it would use up every frame.
    EXPECT_TRUE(StepUntil([&] { return rewarded->answered && interstitial->answered; }));
    Step(3);
    seen.rewardedLoad = rewarded->error;
    seen.interstitialLoad = interstitial->error;
    // A failed load leaves the ad null, and the show step is skipped.
    if (interstitial->ad) {
      interstitial->ad->showFailed = [&](const std::string& m) { seen.interstitialShowFailed = m; };
      interstitial->ad->Show();
      Step(2);
      seen.interstitialOverlay = AdOverlay::Showing();
      // The interstitial has to go before the rewarded ad is shown, since a second full-screen ad
      // is refused while one is up. When its show failed there is no overlay to close.
      if (auto* overlay = platform::FindObjectOfType<AdOverlay>()) overlay->Close();
      Step();
    }
    if (rewarded->ad) {
      rewarded->ad->earned = [&] { seen.earned = true; };
      rewarded->ad->Show();
      // Ten seconds is 600 frames, twice the countdown, so a reward that is still missing is not
      // merely late.
      StepReal(10);
      // The overlay stays up after the countdown until someone closes it, so its final text can
      // still be read.
      if (auto* overlay = platform::FindObjectOfType<AdOverlay>()) seen.countdownAfterTenSeconds = overlay->countdownText();
    }
    return seen;
  }
};

// One row of the table: the faults file's text and the check on what Run saw. `expect` is a plain
// function pointer, so the lambdas in the table can't capture anything.
struct FaultCase {
  const char* name;
  const char* faults;
  void (*expect)(const Observed&);
};

// GoogleTest finds this through the argument's namespace and prints the row's name in place of its
// raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class LocalAdsFaultCaseTest : public LocalAdsFaultsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LocalAdsFaultCaseTest, TheFaultFailsItsRequestAndNothingElse) { GetParam().expect(Run(GetParam().faults)); }

const FaultCase kFaultCases[] = {
    {"None", "", [](const Observed& s) {
       // The run without faults shows that each request can succeed, which gives meaning to the
       // failures expected in the other rows.
       EXPECT_TRUE(s.initCompleted);
       EXPECT_EQ(s.rewardedLoad, "");
       EXPECT_TRUE(s.interstitialOverlay);
       EXPECT_TRUE(s.earned);
       EXPECT_EQ(s.countdownAfterTenSeconds, "Reward earned");
       EXPECT_TRUE(s.bannerLoaded);
     }},
    {"InitialiseFails", R"({"ads": {"initialize": "the network is down"}})", [](const Observed& s) {
       // An empty optional equals no text, so this checks both that the callback came and what it
       // said.
       EXPECT_EQ(s.initFailed, "the network is down");
       EXPECT_FALSE(s.initCompleted);
     }},
    {"InitialiseNeverCompletes", R"({"ads": {"initialize": "never"}})", [](const Observed& s) {
       // Neither callback comes, unlike a failure, which is reported.
       EXPECT_FALSE(s.initFailed);
       EXPECT_FALSE(s.initCompleted);
     }},
    {"RewardedLoadFails", R"({"ads": {"load": {"rewarded": "no fill"}}})", [](const Observed& s) {
       EXPECT_EQ(s.rewardedLoad, "no fill");
       EXPECT_EQ(s.interstitialLoad, "") << "only the rewarded format fails";
       EXPECT_TRUE(s.bannerLoaded);
     }},
    {"InterstitialShowFails", R"({"ads": {"show": {"interstitial": "the ad expired"}}})", [](const Observed& s) {
       // The load itself succeeded, otherwise Run would not have reached Show and this would be
       // empty.
       EXPECT_EQ(s.interstitialShowFailed, "the ad expired");
       EXPECT_FALSE(s.interstitialOverlay);
       EXPECT_TRUE(s.earned) << "the rewarded ad still shows";
     }},
    {"RewardNeverComes", R"({"ads": {"reward": "never"}})", [](const Observed& s) {
       EXPECT_FALSE(s.earned);
       // The countdown stops at its last step instead of claiming a reward that was never given.
       EXPECT_EQ(s.countdownAfterTenSeconds, "Reward in 1");
     }},
    {"BannerFails", R"({"ads": {"banner": "no banner today"}})", [](const Observed& s) {
       EXPECT_EQ(s.bannerFailed, "no banner today");
       EXPECT_FALSE(s.bannerLoaded);
       EXPECT_EQ(s.rewardedLoad, "");
     }},
    // The services' own sections are theirs: the ad network reads past them.
    {"OtherSectionsOnly", R"({"signIn": "fail", "sync": {"deep": [1, 2]}})", [](const Observed& s) {
       EXPECT_TRUE(s.initCompleted);
       EXPECT_EQ(s.rewardedLoad, "");
     }},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, LocalAdsFaultCaseTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// `logged` is the part of the log line after "ads: faults not used: ": the file, the path of the
// key, then the reason. Errors in the file as a whole have "(file)" in place of a path.
struct DamagedCase {
  const char* name;
  const char* faults;
  const char* logged;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class LocalAdsDamagedFaultsTest : public LocalAdsFaultsTest, public ::testing::WithParamInterface<DamagedCase> {};

// A faults section that cannot be trusted is refused whole, with the reason logged.
TEST_P(LocalAdsDamagedFaultsTest, TheSectionIsRefusedWholeAndTheLogSaysWhy) {
  const Observed seen = Run(GetParam().faults);
  EXPECT_TRUE(log.Contains(std::string("ads: faults not used: ") + GetParam().logged));
  // UnknownFormat is the telling row: its valid "rewarded": "no fill" sits beside an unknown key,
  // and the rewarded load must still succeed.
  EXPECT_EQ(seen.rewardedLoad, "") << "a refused section injects nothing";
}

// These are raw strings, so the \n in AControlCharacter reaches the parser as a JSON escape. The
// text is valid JSON and is refused only once it has been decoded to a line break.
const DamagedCase kDamagedCases[] = {
    {"UnknownFormat", R"({"ads": {"load": {"rewarded": "no fill", "banner": "x"}}})",
     "services_faults.json: ads.load.banner: unknown key"},
    {"MisspeltKey", R"({"ads": {"initialise": "never"}})", "services_faults.json: ads.initialise: unknown key"},
    {"NotAText", R"({"ads": {"load": {"rewarded": 3}}})", "services_faults.json: ads.load.rewarded: is not a text"},
    {"AControlCharacter", R"({"ads": {"banner": "no\nbanner"}})",
     "services_faults.json: ads.banner: must not hold control characters"},
    {"UnknownReward", R"({"ads": {"reward": "late"}})", "services_faults.json: ads.reward: must be \"never\""},
    {"NotAnObject", R"({"ads": ["initialize"]})", "services_faults.json: ads: is not an object"},
    {"KeyTwice", R"({"ads": {"banner": "a", "banner": "b"}})",
     "services_faults.json: (file): key \"banner\" given twice"},
    {"NotJson", R"({"ads": {)", "services_faults.json: (file): not valid JSON"},
};

INSTANTIATE_TEST_SUITE_P(Faults, LocalAdsDamagedFaultsTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The services' cloud texts in the same file may each stand for a whole backup record;
// the ad faults beside them still hold.
TEST_F(LocalAdsFaultsTest, AFaultBesideALargeCloudTextHolds) {
  // 204,800 characters, so a small limit on the size of the file or of a text would refuse the
  // faults along with it.
  const std::string backup(200 * 1024, 'A');
  const Observed seen =
      Run(R"({"cloud_read": {"PlayerData": ")" + backup + R"("}, "ads": {"load": {"rewarded": "no fill"}}})");
  EXPECT_FALSE(log.Contains("ads: faults not used"));
  // A quiet log alone would not show that the section was read; the injected error does.
  EXPECT_EQ(seen.rewardedLoad, "no fill");
}

// The shipped house ads load; with one field damaged they are refused whole, naming it.
TEST_F(LocalAdsTest, DamagedHouseAdsAreRefusedNamingTheField) {
  std::ostringstream shipped;
  shipped << std::ifstream(platform::ContentFolder() / "ads" / "house_ads.json").rdbuf();
  // Each row replaces the first occurrence of `from`, so that text must be in the shipped file,
  // and for the ads[0] rows its first occurrence must be in the first ad. The first row changes
  // nothing and expects no error.
  const struct {
    const char* from;
    const char* to;
    const char* error;
  } cases[] = {
      {"", "", ""},
      {R"("Mammoth")", R"("Mam\u0007moth")", "house_ads.json: ads[0].title: must not hold control characters"},
      {R"("#2a3f6b")", R"("#2a3f6")", R"(house_ads.json: ads[0].background: is not a colour "#rrggbb")"},
      {R"("#2a3f6b")", R"(42)", R"(house_ads.json: ads[0].background: is not a colour "#rrggbb")"},
      {R"("guiUnitsPerDp": 2)", R"("guiUnitsPerDp": 9)", "house_ads.json: banner.guiUnitsPerDp: must be 0.5 to 8"},
      {R"("#ffffff"})", R"("#ffffff", "link": "x"})", "house_ads.json: ads[0].link: unknown key"},
      {R"("ads": [)", R"("ads": [3, )", "house_ads.json: ads[0]: is not an object"},
  };
  const std::filesystem::path file = dataDir / "house_ads.json";
  for (const auto& c : cases) {
    std::string text = shipped.str();
    // With an empty `from` the text is left as shipped. A `from` that is not found makes `replace`
    // throw std::out_of_range, so a change to the shipped file that removes it ends the test with
    // an exception.
    if (*c.from) text.replace(text.find(c.from), std::string_view(c.from).size(), c.to);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before LoadHouseAds opens the file. Truncating keeps the tail of a longer earlier case out
    // of it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(platform::local::LoadHouseAds(file.string()).error, c.error) << c.to;
  }
}

}  // namespace
