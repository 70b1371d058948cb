/*
 * Drives full-screen ads from load to removal and checks what the viewer, the ad's owner and the
 * game each see of it. The fixture loads an ad through the network, records its notifications in
 * one list in the order they arrive, shows it, and can take it down by several routes. The tests
 * then compare that list with the countdown text, the time scale and the state of the audio
 * sources. Waits under an ad are counted in real-time frames, because game time stands still while
 * one is up.
 */
#include "platform/audio.h"
#include "platform/local/ad_overlay.h"
#include "platform/local/LocalAdsScene.h"
#include "platform/time.h"

namespace {

using platform::AdFormat;
using platform::AudioSource;
using platform::KeyCode;
using platform::local::AdOverlay;

class AdOverlayTest : public LocalAdsTest {
 protected:
  AdOverlayTest() { Install(); }

  // Shows a loaded ad and records its notifications as "earned" and "closed".
  std::unique_ptr<platform::FullScreenAd> ShowAd(AdFormat format) {
    std::unique_ptr<platform::FullScreenAd> ad = LoadAd(format);
    // A null ad goes straight back to the caller: setting callbacks on it would dereference null.
    if (!ad) return ad;
    // The callbacks are in place before Show, so a refusal of the show is recorded as well. Every
    // ad shown by one test writes to the same list.
    ad->earned = [this] { heard.push_back("earned"); };
    ad->closed = [this] { heard.push_back("closed"); };
    ad->showFailed = [this](const std::string& message) { heard.push_back("failed " + message); };
    ad->Show();
    Step();
    return ad;
  }
  // The first three are things a viewer does, the next two are done by the code that holds the ad,
  // and SceneGoes destroys the overlay's object while the owner still holds the ad.
  enum class Way { CloseButton, BackKey, ReturnOnCloseButton, OwnerDestroys, OwnerDrops, SceneGoes };
  // Takes the ad down that way.
  void End(Way way, std::unique_ptr<platform::FullScreenAd>& ad) {
    // `ad` is taken by reference so that OwnerDrops can empty the caller's own pointer.
    switch (way) {
      case Way::CloseButton: ASSERT_TRUE(manager().TapControl("AdCloseButton")); break;
      case Way::BackKey: PressEscape(); break;
      case Way::ReturnOnCloseButton:
        // Nothing is tapped or focused first, so this closes the ad only if the close button
        // already holds the focus.
        input.PressKey(KeyCode::Return);
        Step();
        input.ReleaseKey(KeyCode::Return);
        break;
      case Way::OwnerDestroys: ad->Destroy(); break;
      case Way::OwnerDrops: ad.reset(); break;
      case Way::SceneGoes: platform::Destroy(&Overlay()->gameObject()); break;
    }
    // Callers look for a missing overlay straight after End, so the frames that the removal needs
    // are run here.
    Step(3);
  }
  static AdOverlay* Overlay() { return platform::FindObjectOfType<AdOverlay>(); }
  void PressEscape() {
    input.PressKey(KeyCode::Escape);
    Step();
    input.ReleaseKey(KeyCode::Escape);
    Step();
  }

  std::vector<std::string> heard;
};

TEST_F(AdOverlayTest, TheRewardedAdCountsDownInRealTimeAndEarnsAtFiveSecondsThenClosesOnce) {
  auto ad = ShowAd(AdFormat::Rewarded);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->countdownText(), "Reward in 5");
  // 4.5 s is 270 frames, which leaves about half a second; the text reads 1 because the remainder
  // is rounded up.
  StepReal(4.5);
  EXPECT_EQ(Overlay()->countdownText(), "Reward in 1");
  EXPECT_TRUE(heard.empty()) << "earned before the countdown ended";
  // Another 36 frames bring the total to about 5.1 s, just past the five-second mark.
  StepReal(0.6);
  EXPECT_EQ(Overlay()->countdownText(), "Reward earned");
  EXPECT_EQ(heard, (std::vector<std::string>{"earned"}));
  ASSERT_TRUE(manager().TapControl("AdCloseButton"));
  Step(3);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"earned", "closed"}));
}

// However the viewer leaves before the end, the reward is lost and `closed` comes once.
TEST_F(AdOverlayTest, ClosingARewardedAdEarlyGivesNoRewardWhicheverWayItCloses) {
  const struct {
    const char* name;
    Way way;
  } cases[] = {
      {"close button", Way::CloseButton},
      {"back key", Way::BackKey},
      {"return on the focused close button", Way::ReturnOnCloseButton},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    auto ad = ShowAd(AdFormat::Rewarded);
    StepReal(2);
    End(c.way, ad);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
    // Two seconds have passed already, so five more go beyond the end of the countdown: a
    // countdown still running after the close would add a late "earned" here.
    StepReal(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
  }
}

// The overlay is the only GUI there is while it shows: a tap meant for the game's
// button reaches nothing.
TEST_F(AdOverlayTest, TheOverlayHoldsThePointersAndKeysWhileItShows) {
  int clicks = 0;
  // The button spans y -340 to -260, so the clicks at (0, -300) land on its centre.
  auto* button = Make<platform::UIButton>("GameButton", {0, -300, 0}, 200, 80);
  button->AddValueChangedDelegate([&](platform::UIControl&) { ++clicks; });
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded}) {
    heard.clear();
    auto ad = ShowAd(format);
    EXPECT_TRUE(network().FullScreenAdShowing());
    EXPECT_TRUE(manager().Blocks(*button));
    Click({0, -300, 0});
    EXPECT_EQ(clicks, 0);
    PressEscape();
    EXPECT_FALSE(network().FullScreenAdShowing());
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"})) << "no reward without a countdown";
    // The same click counts once the ad is gone, which shows that the earlier zero came from the
    // overlay and not from a missed button.
    Click({0, -300, 0});
    EXPECT_EQ(clicks, 1);
    clicks = 0;
  }
}

// A second ad over the first would take the game's pause with it when it went: it is
// refused, as is showing one ad twice.
TEST_F(AdOverlayTest, OneFullScreenAdShowsAtATimeAndEachAdOnlyOnce) {
  auto rewarded = ShowAd(AdFormat::Rewarded);
  auto interstitial = ShowAd(AdFormat::Interstitial);
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"failed another ad is showing"}));
  PressEscape();
  Step();
  EXPECT_EQ(platform::Time::timeScale(), 1);
  EXPECT_FALSE(network().FullScreenAdShowing());
  // Drops the refusal and the rewarded ad's own "closed", so that only the answer to the second
  // Show is compared.
  heard.clear();
  rewarded->Show();
  EXPECT_FALSE(network().FullScreenAdShowing());
  Step(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed the ad was shown already"}));
}

class AdOverlayPauseTest : public AdOverlayTest {
 protected:
  AudioSource* Source(const char* name) {
    auto* source = platform::GameObject::Create(name)->AddComponent<AudioSource>();
    source->clip = platform::AudioClip::Create(name, 30);
    source->loop = true;
    source->Play();
    return source;
  }
};

// The game comes back exactly as it was: its time scale, the sounds that were playing
// where they were, and a sound the game had paused itself still paused.
TEST_F(AdOverlayPauseTest, TheGameIsHeldWhileTheAdShowsAndResumesExactlyAsItWasHoweverTheAdGoes) {
  const struct {
    const char* name;
    Way way;
    bool closed;  // `closed` is heard
  } cases[] = {
      {"closed", Way::BackKey, true},
      {"destroyed by its owner", Way::OwnerDestroys, false},
      {"dropped by its owner", Way::OwnerDrops, false},
      {"gone with its scene", Way::SceneGoes, true},
  };
  // Both sources are made once and go through every case, so a sound left wrongly paused or
  // resumed by one case fails the next.
  AudioSource* engineHum = Source("EngineHum");
  AudioSource* music = Source("Music");
  music->Pause();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // Half speed rather than 1, so that putting back a default scale instead of the saved one
    // would be caught.
    platform::Time::SetTimeScale(0.5f);
    Step(3);
    auto ad = ShowAd(AdFormat::Rewarded);
    // Read after the ad is up, so it is the position at which the sound was held.
    const float humAt = engineHum->time();
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_FALSE(engineHum->isPlaying());
    StepReal(1);
    EXPECT_FLOAT_EQ(engineHum->time(), humAt) << "the sound moved on under the ad";
    End(c.way, ad);
    EXPECT_EQ(Overlay(), nullptr);
    // "earned" is not expected in any case, as only about one of the five seconds has run.
    EXPECT_EQ(heard, c.closed ? std::vector<std::string>{"closed"} : std::vector<std::string>{});
    EXPECT_EQ(platform::Time::timeScale(), 0.5f);
    EXPECT_TRUE(engineHum->isPlaying());
    EXPECT_TRUE(music->isPaused()) << "the game's own pause was undone";
  }
}

}  // namespace
