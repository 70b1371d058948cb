/*
 * Moves each full-screen ad through load, hold, show and release, and keeps one banner view per
 * unit. Load asks the SDK, and the answer goes through Store into the format's map. Show takes the
 * ad out again, Attach wires its notifications to a shared ShowState, and the ad waits in
 * `shown_`. Its end runs the caller's callbacks and loads a successor, whose answer lets
 * DropEndedShows free it. Callbacks given to the SDK, its ads and its banners carry a Life() token
 * and must test it before they touch the provider.
 */
#include "ads/providers/AdMobAdsProvider.h"

#include <utility>

#include "platform/log.h"

using platform::AdFormat;
using platform::FullScreenAd;

namespace Ads::Providers {

namespace {

constexpr const char* kPrefix = "[AdMobProvider] ";
constexpr const char* kNotReady = "Ad not ready.";
constexpr const char* kAppOpenNotReady = "AppOpen not ready.";
constexpr const char* kClosedEarly = "User closed before earning reward.";

void Info(const std::string& text) { platform::Debug::Log(kPrefix + text); }
void Warn(const std::string& text) { platform::Debug::LogWarning(kPrefix + text); }

// "Interstitial", "Rewarded" or "AppOpen": how the messages name the format.
const char* Name(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
  }
  return "AppOpen";
}

// Tagged("Banner loaded", "u") gives "Banner loaded [u]."; the form with a message gives "Banner
// load failed [u]: message" and adds no full stop.
std::string Tagged(const std::string& text, const std::string& adUnitId) { return text + " [" + adUnitId + "]."; }
std::string Tagged(const std::string& text, const std::string& adUnitId, const std::string& message) {
  return text + " [" + adUnitId + "]: " + message;
}

// Counts the show notifications running, across nested ones.
class Notifying {
 public:
  explicit Notifying(int& depth) : depth_(depth) { ++depth_; }
  ~Notifying() { --depth_; }
  // A copy would lower the depth a second time without having raised it.
  Notifying(const Notifying&) = delete;
  Notifying& operator=(const Notifying&) = delete;

 private:
  int& depth_;
};

// Calling an empty std::function throws, and callers may leave out any callback, so empty ones are
// skipped here.
template <class Callback, class... Args>
void Call(const Callback& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

AdMobAdsProvider::AdMobAdsProvider() = default;

// `life_` is declared last and so is released first: a notification set off while the ads and
// banners are being destroyed already finds its token expired.
AdMobAdsProvider::~AdMobAdsProvider() { *life_ = false; }

platform::BannerPlace AdMobAdsProvider::PlaceOf(Core::BannerPosition position) {
  const auto value = static_cast<std::int32_t>(position);
  // The enum has a fixed underlying type, so a stored number such as 7 or -1 can arrive here, and
  // both give the bottom centre. The test relies on Center staying the highest value.
  if (value < 0 || value > static_cast<std::int32_t>(Core::BannerPosition::Center)) {
    return platform::BannerPlace::BottomCenter;
  }
  return static_cast<platform::BannerPlace>(value);  // the same seven places in the same order
}

// The app identifier stays with the configuration: the SDK takes it from the app's manifest.
void AdMobAdsProvider::Initialize(const std::string&, Core::AdCallback onSuccess, Core::AdErrorCallback onFailure) {
  platform::AdsSdk::Current().Initialize(
      [life = Life(), this, onSuccess = std::move(onSuccess)] {
        if (life.expired()) return;
        // Set before the callback, because the manager's reaction may show the banner at once, and
        // its guard asks IsInitialized.
        isInitialized_ = true;
        Info("AdMob initialized.");
        Call(onSuccess);
      },
      [life = Life(), onFailure = std::move(onFailure)](const std::string& message) {
        if (!life.expired()) Call(onFailure, message);
      });
}

void AdMobAdsProvider::LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
void AdMobAdsProvider::LoadRewarded(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
void AdMobAdsProvider::LoadAppOpen(const std::string& adUnitId) { Load(AdFormat::AppOpen, adUnitId); }

bool AdMobAdsProvider::IsInterstitialReady(const std::string& adUnitId) const {
  return IsReady(AdFormat::Interstitial, adUnitId);
}
bool AdMobAdsProvider::IsRewardedReady(const std::string& adUnitId) const {
  return IsReady(AdFormat::Rewarded, adUnitId);
}
bool AdMobAdsProvider::IsAppOpenReady(const std::string& adUnitId) const { return IsReady(AdFormat::AppOpen, adUnitId); }

void AdMobAdsProvider::ShowInterstitial(const std::string& adUnitId, Core::AdCallback onClosed,
                                        Core::AdErrorCallback onFailed) {
  // The braces fill ShowCallbacks in declaration order. The empty first entry is `onRewarded`,
  // which Attach uses for the rewarded format alone.
  Show(AdFormat::Interstitial, adUnitId, {{}, std::move(onClosed), std::move(onFailed)});
}

void AdMobAdsProvider::ShowRewarded(const std::string& adUnitId, Core::AdCallback onRewarded, Core::AdCallback onClosed,
                                    Core::AdErrorCallback onFailed) {
  Show(AdFormat::Rewarded, adUnitId, {std::move(onRewarded), std::move(onClosed), std::move(onFailed)});
}

void AdMobAdsProvider::ShowAppOpen(const std::string& adUnitId, Core::AdCallback onClosed,
                                   Core::AdErrorCallback onFailed) {
  Show(AdFormat::AppOpen, adUnitId, {{}, std::move(onClosed), std::move(onFailed)});
}

AdMobAdsProvider::AdMap& AdMobAdsProvider::Held(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return interstitials_;
    case AdFormat::Rewarded: return rewardedAds_;
    case AdFormat::AppOpen: return appOpenAds_;
  }
  // Reached only by a value outside the enumerators.
  return appOpenAds_;
}

const AdMobAdsProvider::AdMap& AdMobAdsProvider::Held(AdFormat format) const {
  // The other overload only picks a map and changes nothing, so the cast lets both share one
  // switch.
  return const_cast<AdMobAdsProvider*>(this)->Held(format);
}

bool AdMobAdsProvider::IsReady(AdFormat format, const std::string& adUnitId) const {
  // Presence of the key is the whole test, so a map must never keep an entry with a null ad: Load
  // stores none, and Show erases the entry it empties.
  return Held(format).contains(adUnitId);
}

void AdMobAdsProvider::Load(AdFormat format, const std::string& adUnitId) {
  AdMap& held = Held(format);
  // The held ad goes before the request is made, so the unit reads as not ready until the answer
  // arrives, and stays so if the load fails.
  if (const auto old = held.find(adUnitId); old != held.end()) {
    old->second->Destroy();
    held.erase(old);
  }
  platform::AdsSdk::Current().Load(
      format, adUnitId, [life = Life(), this, format, adUnitId](std::unique_ptr<FullScreenAd> ad, const std::string& error) {
        if (life.expired()) return;
        // Runs before the error test, so a failed load frees the ended ads too. Nothing is retried
        // here after a failure; the next request has to come from outside.
        DropEndedShows();
        if (!ad) {
          Warn(Tagged(std::string(Name(format)) + " load failed", adUnitId, error));
          return;
        }
        Store(format, adUnitId, std::move(ad));
        Info(Tagged(std::string(Name(format)) + " loaded", adUnitId));
      });
}

// Two loads for one unit may both come back (a reload asked while one was on its way):
// the later ad replaces the earlier, which is dropped.
void AdMobAdsProvider::Store(AdFormat format, const std::string& adUnitId, std::unique_ptr<FullScreenAd> ad) {
  // For a new unit `[]` creates a null slot, which the test below tells apart from an ad to be
  // replaced.
  std::unique_ptr<FullScreenAd>& slot = Held(format)[adUnitId];
  if (slot) slot->Destroy();
  slot = std::move(ad);
}

void AdMobAdsProvider::Show(AdFormat format, const std::string& adUnitId, ShowCallbacks callbacks) {
  AdMap& held = Held(format);
  const auto found = held.find(adUnitId);
  if (found == held.end()) {
    // An app-open ad that is missing is reported to the caller without a warning in this log.
    if (format == AdFormat::AppOpen) {
      Call(callbacks.onFailed, kAppOpenNotReady);
      return;
    }
    Warn(Tagged(std::string(Name(format)) + " not ready", adUnitId));
    Call(callbacks.onFailed, kNotReady);
    return;
  }
  // The ad leaves the map as it shows: a second show meanwhile finds nothing ready.
  ShownAd shown{std::move(found->second), std::make_shared<ShowState>()};
  held.erase(found);
  // The handlers must be in place and the ad owned by `shown_` before Show runs, as it may notify
  // from then on. Moving `shown` moves only the pointer, so the reference `ad` stays valid.
  Attach(*shown.ad, format, adUnitId, std::move(callbacks), shown.state);
  FullScreenAd& ad = *shown.ad;
  shown_.push_back(std::move(shown));
  ad.Show();
  if (format == AdFormat::Interstitial) Info(Tagged("Interstitial shown", adUnitId));
}

void AdMobAdsProvider::Attach(FullScreenAd& ad, AdFormat format, const std::string& adUnitId, ShowCallbacks callbacks,
                              const std::shared_ptr<ShowState>& state) {
  // The handlers outlive this call and share one set of callbacks, as they share one `state`.
  auto shared = std::make_shared<ShowCallbacks>(std::move(callbacks));
  if (format == AdFormat::Rewarded) {
    ad.earned = [life = Life(), adUnitId, shared, state] {
      // A repeated reward, or one that arrives after the show has ended, is dropped here, so
      // `onRewarded` runs at most once per show.
      if (life.expired() || state->ended || state->earned) return;
      state->earned = true;
      Call(shared->onRewarded);
      Info(Tagged("Rewarded earned", adUnitId));
    };
  }
  ad.closed = [life = Life(), this, format, adUnitId, shared, state] {
    if (life.expired() || state->ended) return;
    // Set before the callbacks run, so that a further notification raised from inside them is
    // ignored.
    state->ended = true;
    const Notifying notifying(notifying_);
    // A rewarded ad closed early reports twice: `onFailed` with kClosedEarly, then `onClosed`.
    // After a reward only `onClosed` runs.
    if (format == AdFormat::Rewarded && !state->earned) Call(shared->onFailed, kClosedEarly);
    Call(shared->onClosed);
    // Comes after the callbacks, so a show retried from inside them normally finds nothing ready
    // and makes the manager request a load. This line then requests another, and Store settles the
    // case where both bring an ad.
    Load(format, adUnitId);
  };
  ad.showFailed = [life = Life(), this, format, adUnitId, shared, state](const std::string& message) {
    if (life.expired() || state->ended) return;
    state->ended = true;
    const Notifying notifying(notifying_);
    if (format != AdFormat::AppOpen) Warn(Tagged(std::string(Name(format)) + " show failed", adUnitId, message));
    Call(shared->onFailed, message);
    Load(format, adUnitId);
  };
}

void AdMobAdsProvider::DropEndedShows() {
  // A depth, not a flag, because notifications nest: if a close callback shows another ad that
  // fails at once, the depth goes 1, 2, 1, and the closing ad is still kept. What is skipped here
  // goes when a later load answers.
  if (notifying_ > 0) return;  // the ad whose notification runs must outlive it
  std::erase_if(shown_, [](const ShownAd& shown) { return shown.state->ended; });
}

void AdMobAdsProvider::ShowBanner(const std::string& adUnitId, Core::BannerPosition position) {
  // A held view is only made visible again; `position` is ignored until DestroyBanner has removed
  // it.
  if (const auto held = banners_.find(adUnitId); held != banners_.end()) {
    held->second->Show();
    return;
  }
  std::unique_ptr<platform::BannerView> view = platform::AdsSdk::Current().CreateBanner(adUnitId, PlaceOf(position));
  // Nothing is stored when the SDK gives no view, so the next call tries to create one again.
  if (!view) return;
  view->loaded = [life = Life(), adUnitId] {
    if (!life.expired()) Info(Tagged("Banner loaded", adUnitId));
  };
  view->loadFailed = [life = Life(), adUnitId](const std::string& message) {
    if (!life.expired()) Warn(Tagged("Banner load failed", adUnitId, message));
  };
  // `view` is empty after the move into the map, so the calls below go through this reference.
  platform::BannerView& shown = *view;
  banners_.emplace(adUnitId, std::move(view));
  shown.Load();
  shown.Show();
  Info(Tagged("Banner requested", adUnitId));
}

// Keeps the view, so a later ShowBanner needs no new load. A unit without a banner is passed over
// silently.
void AdMobAdsProvider::HideBanner(const std::string& adUnitId) {
  const auto held = banners_.find(adUnitId);
  if (held == banners_.end()) return;
  held->second->Hide();
  Info(Tagged("Banner hidden", adUnitId));
}

void AdMobAdsProvider::DestroyBanner(const std::string& adUnitId) {
  const auto held = banners_.find(adUnitId);
  if (held == banners_.end()) return;
  // Destroy needs the view alive, so it comes before the erase that frees it. The next ShowBanner
  // creates a new view and takes its position afresh.
  held->second->Destroy();
  banners_.erase(held);
  Info(Tagged("Banner destroyed", adUnitId));
}

}  // namespace Ads::Providers
