// The game's one door to ads: a process-wide component, kept across scene loads, that
// owns the ad provider, initialises it on its first frame with the configured units,
// preloads one interstitial, one rewarded and one app-open ad, and shows the banner at
// start when the configuration asks. Everything else happens on request.
//
// Each show runs the caller's callback first and raises the matching event after it.
// A show that cannot happen (not initialised, nothing loaded) reports its failure the
// same way and shows nothing; one refused for want of a loaded ad asks for a new one.
// A caller grants a reward in `onRewarded` only. Messages start with "[AdsManager] ";
// information only while `verboseLogging` is set, warnings and errors always.
//
// A second manager (a scene that made its own) destroys its object at creation.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/AdsConfig.h"
#include "ads/core/IAdsProvider.h"
#include "platform/component.h"
#include "platform/event.h"

namespace Ads {

class AdsManager : public platform::Behaviour {
 public:
  AdsManager();
  ~AdsManager() override;

  static AdsManager* Instance();

  std::optional<AdsConfig> config;  // assigned by the scene; none: the manager never initialises
  bool verboseLogging = true;

  platform::Event<> OnInitialized;
  platform::Event<std::string> OnInitFailed;
  platform::Event<> OnInterstitialClosed;
  platform::Event<std::string> OnInterstitialFailed;
  platform::Event<> OnRewardedEarned;
  platform::Event<> OnRewardedClosed;
  platform::Event<std::string> OnRewardedFailed;
  platform::Event<> OnBannerShown;
  platform::Event<> OnBannerHidden;
  platform::Event<> OnAppOpenClosed;
  platform::Event<std::string> OnAppOpenFailed;

  bool IsInitialized() const;
  bool IsInterstitialReady() const;
  bool IsRewardedReady() const;
  bool IsAppOpenReady() const;

  void ShowInterstitial(Core::AdCallback onClosed = {}, Core::AdErrorCallback onFailed = {});
  void ShowRewarded(Core::AdCallback onRewarded = {}, Core::AdCallback onClosed = {},
                    Core::AdErrorCallback onFailed = {});
  void ShowAppOpen(Core::AdCallback onClosed = {}, Core::AdErrorCallback onFailed = {});
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ReloadAll();

 protected:
  bool BeforeAwake() override;
  void Start() override;

 private:
  void InitializeProvider();
  void Initialized();
  void InitFailed(const std::string& error);
  void PreloadAll();
  bool GuardInitialized() const;
  bool GuardReady(const char* adType, bool ready, const Core::AdErrorCallback& onFailed) const;
  // The caller's callback, then the event (and for failures a warning first).
  Core::AdCallback Then(Core::AdCallback callback, platform::Event<>& event);
  Core::AdErrorCallback ThenFailed(const char* adType, Core::AdErrorCallback callback,
                                   platform::Event<std::string>& event);
  void Info(const std::string& text) const;

  std::unique_ptr<Core::IAdsProvider> provider_;
};

}  // namespace Ads
