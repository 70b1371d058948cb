// What the ad manager needs of an ad network: initialise, load and show the three
// full-screen formats per ad unit, and the banner. Every callback may be empty. A
// provider holds at most one loaded ad per format and unit; a show consumes it.
#pragma once

#include <functional>
#include <string>

#include "ads/core/BannerPosition.h"

namespace Ads::Core {

using AdCallback = std::function<void()>;
using AdErrorCallback = std::function<void(const std::string& error)>;

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;

  virtual void Initialize(const std::string& appId, AdCallback onSuccess, AdErrorCallback onFailure) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, AdCallback onClosed, AdErrorCallback onFailed) = 0;
  virtual void LoadRewarded(const std::string& adUnitId) = 0;
  virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
  // `onRewarded` comes before `onClosed`; a close without it reports `onFailed` first.
  virtual void ShowRewarded(const std::string& adUnitId, AdCallback onRewarded, AdCallback onClosed,
                            AdErrorCallback onFailed) = 0;
  virtual void ShowBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId) = 0;
  virtual bool IsAppOpenReady(const std::string& adUnitId) const = 0;
  virtual void ShowAppOpen(const std::string& adUnitId, AdCallback onClosed, AdErrorCallback onFailed) = 0;
};

}  // namespace Ads::Core
