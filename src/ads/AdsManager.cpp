/*
 * Puts guards, log lines and events between the game's ad requests and the provider. BeforeAwake
 * creates the provider, Start initialises it, and its answer sets off the preloads; until then the
 * guards turn requests away. A full-screen show wraps the caller's callbacks with Then and
 * ThenFailed, tests readiness and hands the wrapped callbacks on. Past InitializeProvider `config`
 * is read without a test of its own, because an initialised provider implies it was set, so it
 * must stay set from then on.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/providers/AdMobAdsProvider.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/scene.h"

using platform::Debug;

namespace Ads {

namespace {

constexpr const char* kPrefix = "[AdsManager] ";
constexpr const char* kInterstitial = "Interstitial";
constexpr const char* kRewarded = "Rewarded";
constexpr const char* kAppOpen = "AppOpen";

platform::Ref<AdsManager> liveInstance;  // clears itself when the object goes

void Warn(const std::string& text) { Debug::LogWarning(kPrefix + text); }

}  // namespace

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() = default;

AdsManager* AdsManager::Instance() { return liveInstance.get(); }

// A refused duplicate returns before it gets a provider, so its `provider_` stays null and
// `liveInstance` stays with the first manager.
bool AdsManager::BeforeAwake() {
  if (liveInstance && liveInstance.get() != this) {
    platform::Destroy(&gameObject());
    return false;
  }
  liveInstance = this;
  platform::DontDestroyOnLoad(&gameObject());
  provider_ = std::make_unique<Providers::AdMobAdsProvider>();
  return true;
}

void AdsManager::Start() { InitializeProvider(); }

void AdsManager::InitializeProvider() {
  if (!config) {
    Debug::LogError(std::string(kPrefix) + "No AdsConfig assigned; ads stay off for this run.");
    return;
  }
  Info("Initializing ads provider...");
  // The answer can come on a later frame, so the callbacks hold a handle that tests false once the
  // manager is gone, not a bare `this`.
  platform::Ref<AdsManager> self(this);
  provider_->Initialize(
      config->androidAppId,
      [self] {
        if (self) self->Initialized();
      },
      [self](const std::string& error) {
        if (self) self->InitFailed(error);
      });
}

void AdsManager::Initialized() {
  Info("Ads provider initialized.");
  // Listeners run before the preloads are requested, so a full-screen show asked from one of them
  // finds nothing preloaded yet.
  OnInitialized();
  PreloadAll();
  if (config->autoShowBannerOnInit) ShowBanner();
}

void AdsManager::InitFailed(const std::string& error) {
  Warn("Ads provider init failed: " + error);
  OnInitFailed(error);
}

void AdsManager::PreloadAll() {
  provider_->LoadInterstitial(config->androidInterstitialId);
  provider_->LoadRewarded(config->androidRewardedId);
  provider_->LoadAppOpen(config->androidAppOpenId);
  Info("Preloading interstitial, rewarded, and app open ads.");
}

void AdsManager::ReloadAll() {
  if (GuardInitialized()) PreloadAll();
}

bool AdsManager::IsInitialized() const { return provider_ && provider_->IsInitialized(); }

bool AdsManager::IsInterstitialReady() const {
  // The order matters: IsInitialized is false while `config` is empty, which keeps the right-hand
  // side from reading it.
  return IsInitialized() && provider_->IsInterstitialReady(config->androidInterstitialId);
}

bool AdsManager::IsRewardedReady() const {
  return IsInitialized() && provider_->IsRewardedReady(config->androidRewardedId);
}

bool AdsManager::IsAppOpenReady() const {
  return IsInitialized() && provider_->IsAppOpenReady(config->androidAppOpenId);
}

void AdsManager::ShowInterstitial(Core::AdCallback onClosed, Core::AdErrorCallback onFailed) {
  // Built before the guard, since a refusal reports through it too, and moved only once the guard
  // has passed. With nothing loaded, the log gets "Interstitial ad is not ready." and then
  // "Interstitial failed: Interstitial ad is not ready."; the load is requested after the caller
  // has heard.
  auto failed = ThenFailed(kInterstitial, std::move(onFailed), OnInterstitialFailed);
  if (!GuardReady(kInterstitial, IsInterstitialReady(), failed)) {
    if (IsInitialized()) provider_->LoadInterstitial(config->androidInterstitialId);
    return;
  }
  provider_->ShowInterstitial(config->androidInterstitialId, Then(std::move(onClosed), OnInterstitialClosed),
                              std::move(failed));
}

void AdsManager::ShowRewarded(Core::AdCallback onRewarded, Core::AdCallback onClosed, Core::AdErrorCallback onFailed) {
  auto failed = ThenFailed(kRewarded, std::move(onFailed), OnRewardedFailed);
  if (!GuardReady(kRewarded, IsRewardedReady(), failed)) {
    if (IsInitialized()) provider_->LoadRewarded(config->androidRewardedId);
    return;
  }
  platform::Ref<AdsManager> self(this);
  // Keeps the order of Then, with a log line between the caller's callback and the event.
  auto rewarded = [self, onRewarded = std::move(onRewarded)] {
    if (onRewarded) onRewarded();
    if (!self) return;
    self->Info("Reward earned.");
    self->OnRewardedEarned();
  };
  provider_->ShowRewarded(config->androidRewardedId, std::move(rewarded), Then(std::move(onClosed), OnRewardedClosed),
                          std::move(failed));
}

void AdsManager::ShowAppOpen(Core::AdCallback onClosed, Core::AdErrorCallback onFailed) {
  auto failed = ThenFailed(kAppOpen, std::move(onFailed), OnAppOpenFailed);
  if (!GuardReady(kAppOpen, IsAppOpenReady(), failed)) {
    if (IsInitialized()) provider_->LoadAppOpen(config->androidAppOpenId);
    return;
  }
  provider_->ShowAppOpen(config->androidAppOpenId, Then(std::move(onClosed), OnAppOpenClosed), std::move(failed));
}

void AdsManager::ShowBanner() {
  if (!GuardInitialized()) return;
  // The position counts only when the provider creates the view; a banner it still holds reappears
  // where it was until DestroyBanner. The event below marks the request, not a finished load.
  provider_->ShowBanner(config->androidBannerId, config->bannerPosition);
  OnBannerShown();
  Info("Banner shown.");
}

void AdsManager::HideBanner() {
  if (!GuardInitialized()) return;
  provider_->HideBanner(config->androidBannerId);
  OnBannerHidden();
  Info("Banner hidden.");
}

void AdsManager::DestroyBanner() {
  if (!GuardInitialized()) return;
  provider_->DestroyBanner(config->androidBannerId);
  Info("Banner destroyed.");
}

bool AdsManager::GuardInitialized() const {
  if (IsInitialized()) return true;
  Warn("AdsManager is not initialized yet.");
  return false;
}

// Calls `onFailed` without testing it, so it must not be empty. What ThenFailed returns never is,
// even around an empty callback.
bool AdsManager::GuardReady(const char* adType, bool ready, const Core::AdErrorCallback& onFailed) const {
  if (!IsInitialized()) {
    onFailed("Not initialized.");
    return false;
  }
  if (ready) return true;
  const std::string notReady = std::string(adType) + " ad is not ready.";
  Warn(notReady);
  onFailed(notReady);
  return false;
}

// `event` must be a member of this manager: the lambda keeps a reference and touches it only while
// `self` is live. The test comes after the callback, which may have destroyed the manager.
Core::AdCallback AdsManager::Then(Core::AdCallback callback, platform::Event<>& event) {
  platform::Ref<AdsManager> self(this);
  return [self, &event, callback = std::move(callback)] {
    if (callback) callback();
    if (self) event();
  };
}

// `adType` is kept as a bare pointer until the ad ends, so pass string constants such as those
// above.
Core::AdErrorCallback AdsManager::ThenFailed(const char* adType, Core::AdErrorCallback callback,
                                             platform::Event<std::string>& event) {
  platform::Ref<AdsManager> self(this);
  return [self, adType, &event, callback = std::move(callback)](const std::string& error) {
    if (self) Warn(std::string(adType) + " failed: " + error);
    if (callback) callback(error);
    if (self) event(error);
  };
}

void AdsManager::Info(const std::string& text) const {
  if (verboseLogging) Debug::Log(kPrefix + text);
}

}  // namespace Ads
