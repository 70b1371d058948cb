// The ad provider over the platform's ad SDK (platform/ads_sdk.h): at most one loaded
// ad per format and ad unit, a new one requested as soon as the last was shown or
// failed to show, and one banner view per unit, created on its first show and kept
// until it is destroyed. Messages start with "[AdMobProvider] ".
//
// The SDK answers on later frames; an answer that comes after the provider is gone is
// dropped. A shown ad is kept until a later load completes: its own notification is
// running when its show ends.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAdsProvider.h"
#include "platform/ads_sdk.h"

namespace Ads::Providers {

class AdMobAdsProvider : public Core::IAdsProvider {
 public:
  AdMobAdsProvider();
  ~AdMobAdsProvider() override;

  void Initialize(const std::string& appId, Core::AdCallback onSuccess, Core::AdErrorCallback onFailure) override;
  bool IsInitialized() const override { return isInitialized_; }
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, Core::AdCallback onClosed, Core::AdErrorCallback onFailed) override;
  void LoadRewarded(const std::string& adUnitId) override;
  bool IsRewardedReady(const std::string& adUnitId) const override;
  void ShowRewarded(const std::string& adUnitId, Core::AdCallback onRewarded, Core::AdCallback onClosed,
                    Core::AdErrorCallback onFailed) override;
  void ShowBanner(const std::string& adUnitId, Core::BannerPosition position) override;
  void HideBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;
  void LoadAppOpen(const std::string& adUnitId) override;
  bool IsAppOpenReady(const std::string& adUnitId) const override;
  void ShowAppOpen(const std::string& adUnitId, Core::AdCallback onClosed, Core::AdErrorCallback onFailed) override;

  // The SDK's place for a configured position; any value outside the seven is the bottom centre.
  static platform::BannerPlace PlaceOf(Core::BannerPosition position);

 private:
  using AdMap = std::map<std::string, std::unique_ptr<platform::FullScreenAd>, std::less<>>;
  struct ShowCallbacks {
    Core::AdCallback onRewarded, onClosed;
    Core::AdErrorCallback onFailed;
  };
  // One show: the reward came; the show ended (closed or failed), after which the ad's
  // further notifications count for nothing.
  struct ShowState {
    bool earned = false;
    bool ended = false;
  };
  struct ShownAd {
    std::unique_ptr<platform::FullScreenAd> ad;
    std::shared_ptr<ShowState> state;
  };

  AdMap& Held(platform::AdFormat format);
  const AdMap& Held(platform::AdFormat format) const;
  bool IsReady(platform::AdFormat format, const std::string& adUnitId) const;
  void Load(platform::AdFormat format, const std::string& adUnitId);
  void Store(platform::AdFormat format, const std::string& adUnitId, std::unique_ptr<platform::FullScreenAd> ad);
  void Show(platform::AdFormat format, const std::string& adUnitId, ShowCallbacks callbacks);
  void Attach(platform::FullScreenAd& ad, platform::AdFormat format, const std::string& adUnitId,
              ShowCallbacks callbacks, const std::shared_ptr<ShowState>& state);
  void DropEndedShows();
  std::weak_ptr<bool> Life() const { return life_; }

  bool isInitialized_ = false;
  AdMap interstitials_, rewardedAds_, appOpenAds_;
  std::map<std::string, std::unique_ptr<platform::BannerView>, std::less<>> banners_;
  std::vector<ShownAd> shown_;
  int notifying_ = 0;  // show notifications running now
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace Ads::Providers
