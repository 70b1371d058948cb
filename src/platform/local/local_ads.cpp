/*
 * Serves ads from the loaded house ads: MakeLocalAdNetwork reads the ads and the configured faults
 * into one NetworkState, which the network, its ads and its banners hold through a shared pointer.
 * Load and initialise requests, and shows that fail, put their answers on AdTimers together with
 * the asker's alive_ token, so the caller is not answered inside its own call. A configured load
 * failure goes out through the same callback as a lack of house ads, so a caller handles both
 * alike.
 */
#include "platform/local/local_ads.h"

#include <utility>

#include "platform/local/ad_banner.h"
#include "platform/local/ad_faults.h"
#include "platform/local/ad_house_ads.h"
#include "platform/local/ad_overlay.h"
#include "platform/local/ad_timers.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform::local {
namespace {

constexpr float kAnswerSeconds = 0;  // initialise and show failures: the next frame

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app open";
  }
  // Reached only by a value that matches no case. The switch has no default, so a compiler can
  // warn when a new format is left out.
  return "full-screen";
}

// What the network, its ads and its banners share; an ad may outlive the network.
struct NetworkState {
  // Only referred to: the engine must still be there whenever the network, an ad or a banner asks
  // for a timer.
  Engine& engine;
  HouseAds houseAds;
  std::string houseAdsError;  // why there are no house ads
  AdFaults faults;

  AdTimers& timers() { return engine.Get<AdTimers>(); }
  // The next house ad, or why there is none.
  const HouseAd* NextAd() { return houseAds.ads.empty() ? nullptr : &houseAds.Next(); }
  std::string NoAdsMessage() const { return "no house ads (" + houseAdsError + ")"; }
};

using SharedState = std::shared_ptr<NetworkState>;

// Calls a notification through a copy: the callee may destroy the object that holds it.
void Notify(const std::function<void()>& notification) {
  // An empty notification is skipped, so an owner sets only the ones it wants to hear.
  if (auto call = notification) call();
}
void Notify(const std::function<void(const std::string&)>& notification, const std::string& message) {
  if (auto call = notification) call(message);
}

// One loaded ad, good for one show. It keeps its own copy of the house ad, while faults and reward
// settings are read from the shared state.
class LocalFullScreenAd : public FullScreenAd {
 public:
  LocalFullScreenAd(SharedState state, AdFormat format, HouseAd ad)
      : state_(std::move(state)), format_(format), ad_(std::move(ad)) {}
  ~LocalFullScreenAd() override { Destroy(); }

  void Show() override {
    if (shown_) return FailLater("the ad was shown already");
    if (AdOverlay::Showing()) return FailLater("another ad is showing");
    // Set after the check for another ad, so an ad turned away there keeps its one show; a
    // configured failure or a missing screen uses it up.
    shown_ = true;
    if (const auto& fault = state_->faults.ShowFails(format_)) return FailLater(*fault);
    overlay_ = AdOverlay::Show(Setup());
    if (!overlay_) FailLater("no screen to show the ad on");
  }

  // May run twice, once by the owner and once from the destructor: the cleared reference leaves
  // the second call nothing to do.
  void Destroy() override {
    if (AdOverlay* overlay = overlay_.get()) overlay->Dismiss();
    overlay_ = nullptr;
  }

 private:
  AdOverlaySetup Setup() {
    AdOverlaySetup setup{ad_};
    if (format_ == AdFormat::Rewarded) {
      setup.rewardSeconds = state_->houseAds.rewardSeconds;
      setup.rewardNeverComes = state_->faults.rewardNeverComes;
      // Calls back through `this`, which is why the destructor takes the overlay down before the
      // ad goes.
      setup.earned = [this] { Notify(earned); };
    }
    // Closing may happen while the scene or the whole engine is being taken down; the
    // owner hears of it on the next frame, if it is still there.
    setup.closed = [this] { state_->timers().After(0, alive_, [this] { Notify(closed); }); };
    return setup;
  }

  void FailLater(const std::string& message) {
    Debug::Log(std::string("ads: the ") + FormatName(format_) + " ad does not show: " + message);
    // The message is captured by value, since the text it refers to may be gone when the timer
    // runs.
    state_->timers().After(kAnswerSeconds, alive_, [this, message] { Notify(showFailed, message); });
  }

  SharedState state_;
  AdFormat format_;
  HouseAd ad_;
  Ref<AdOverlay> overlay_;
  bool shown_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

// Show and the load may come in either order: a Show before the answer only sets wanted_, and
// Answer then puts the strip up; a Show after it does so at once.
class LocalBanner : public BannerView {
 public:
  LocalBanner(SharedState state, BannerPlace place) : state_(std::move(state)), place_(place) {}
  ~LocalBanner() override { Destroy(); }

  void Load() override {
    state_->timers().After(state_->houseAds.loadSeconds, alive_, [this] { Answer(); });
  }
  void Show() override {
    wanted_ = true;
    if (ad_) ShowStrip();
  }
  void Hide() override {
    wanted_ = false;
    if (AdBannerStrip* strip = strip_.get()) strip->gameObject().SetActive(false);
  }
  void Destroy() override {
    // Hide also clears wanted_, so a load answered after this puts no strip up.
    Hide();
    if (AdBannerStrip* strip = strip_.get()) platform::Destroy(&strip->gameObject());
    strip_ = nullptr;
    ad_ = nullptr;
  }

 private:
  void Answer() {
    // Returns before ad_ is touched: an ad loaded earlier stays usable, and no house ad loses its
    // turn.
    if (const auto& fault = state_->faults.bannerFails) return Notify(loadFailed, *fault);
    ad_ = state_->NextAd();
    if (!ad_) return Notify(loadFailed, state_->NoAdsMessage());
    if (wanted_) ShowStrip();
    // Comes last because the callee may destroy this banner; the strip is already up by then if it
    // was wanted.
    Notify(loaded);
  }

  // A strip that went with its scene is made again on the GUI camera there is now.
  void ShowStrip() {
    if (AdBannerStrip* strip = strip_.get()) return strip->gameObject().SetActive(true);
    const HouseAds& ads = state_->houseAds;
    strip_ = AdBannerStrip::Create(*ad_, place_, {ads.bannerWidthDp * ads.guiUnitsPerDp,
                                                  ads.bannerHeightDp * ads.guiUnitsPerDp});
  }

  SharedState state_;
  BannerPlace place_;
  // The address NextAd gave, not a copy; null until a load succeeds.
  const HouseAd* ad_ = nullptr;  // loaded
  bool wanted_ = false;
  Ref<AdBannerStrip> strip_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(SharedState state) : state_(std::move(state)) {}

  void Initialize(std::function<void()> completed, std::function<void(const std::string&)> failed) override {
    const AdFaults& faults = state_->faults;
    // Tested in the call itself, so neither callback is queued at all.
    if (faults.initializeNeverCompletes) return Debug::Log("ads: initialising never completes (fault)");
    state_->timers().After(kAnswerSeconds, alive_, [this, completed, failed] {
      if (const auto& fault = state_->faults.initializeFails) return Notify(failed, *fault);
      Notify(completed);
    });
  }

  void Load(AdFormat format, std::string_view adUnitId, AdLoaded done) override {
    Debug::Log(std::string("ads: loading one ") + FormatName(format) + " ad for " + std::string(adUnitId));
    state_->timers().After(state_->houseAds.loadSeconds, alive_, [this, format, done = std::move(done)] {
      if (!done) return;
      // Tested before NextAd, so a load that is made to fail does not use up an ad's turn.
      if (const auto& fault = state_->faults.LoadFails(format)) return done(nullptr, *fault);
      const HouseAd* ad = state_->NextAd();
      if (!ad) return done(nullptr, state_->NoAdsMessage());
      done(std::make_unique<LocalFullScreenAd>(state_, format, *ad), "");
    });
  }

  std::unique_ptr<BannerView> CreateBanner(std::string_view, BannerPlace place) override {
    return std::make_unique<LocalBanner>(state_, place);
  }

  bool FullScreenAdShowing() const override { return AdOverlay::Showing(); }

 private:
  SharedState state_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace

// Gives a network even when a file cannot be used: without house ads each load fails with the
// reason kept in houseAdsError.
std::unique_ptr<AdNetwork> MakeLocalAdNetwork(Engine& engine, const LocalAdsConfig& config) {
  auto state = std::make_shared<NetworkState>(NetworkState{engine, {}, {}, {}});
  HouseAdsLoad houseAds = LoadHouseAds(config.definitionsPath);
  if (!houseAds.error.empty()) Debug::LogError("ads: " + houseAds.error);
  state->houseAds = std::move(houseAds.value);
  state->houseAdsError = houseAds.error;
  AdFaultsRead faults = ReadAdFaults(AdFaultsFile(config.dataDir));
  if (!faults.error.empty()) Debug::LogError("ads: faults not used: " + faults.error);
  state->faults = faults.faults;
  return std::make_unique<LocalAdNetwork>(std::move(state));
}

}  // namespace platform::local
