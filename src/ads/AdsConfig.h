// The ad unit and application identifiers of the published game, and where and whether
// the banner shows at start. The values come from the content file
// (<content>/ads/config.json, read by scenes/AdsBuilder.h); the defaults are the ad
// network's published test units, which always fill and never pay.
#pragma once

#include <string>

#include "ads/core/BannerPosition.h"

namespace Ads {

struct AdsConfig {
  std::string androidAppId = "ca-app-pub-3940256099942544~3347511713";
  std::string iosAppId = "ca-app-pub-3940256099942544~1458002511";
  std::string androidInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  std::string iosInterstitialId = "ca-app-pub-3940256099942544/4411468910";
  std::string androidRewardedId = "ca-app-pub-3940256099942544/5224354917";
  std::string iosRewardedId = "ca-app-pub-3940256099942544/1712485313";
  std::string androidBannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string iosBannerId = "ca-app-pub-3940256099942544/2934735716";
  std::string androidAppOpenId = "ca-app-pub-3940256099942544/9257395921";
  std::string iosAppOpenId = "ca-app-pub-3940256099942544/5575463023";
  Core::BannerPosition bannerPosition = Core::BannerPosition::BottomCenter;
  bool autoShowBannerOnInit = false;

  // The Android values: the ones the manager passes on.
  const std::string& AppId() const { return androidAppId; }
  const std::string& InterstitialId() const { return androidInterstitialId; }
  const std::string& RewardedId() const { return androidRewardedId; }
  const std::string& BannerId() const { return androidBannerId; }
  const std::string& AppOpenId() const { return androidAppOpenId; }
};

}  // namespace Ads
