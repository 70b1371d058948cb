// The desktop's own ad network installed as the game installs it, with the shipped
// house ads, and what a player does with its full-screen ad.
#pragma once

#include <filesystem>
#include <string>

#include "ads/AdsManager.h"
#include "platform/ads_sdk.h"
#include "platform/content_folder.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/local/ad_overlay.h"
#include "platform/local/local_ads.h"
#include "platform/scene.h"

namespace ads_test {

constexpr double kRewardSeconds = 5;  // the shipped house ads' countdown

inline void InstallLocalAdNetwork(platform::Engine& engine, const std::filesystem::path& dataDir) {
  const std::filesystem::path houseAds = platform::ContentFolder() / "ads" / "house_ads.json";
  engine.Get<platform::AdsSdk>().Install(
      platform::local::MakeLocalAdNetwork(engine, {dataDir.string(), houseAds.string()}));
}

inline std::size_t OverlaysShown() { return platform::FindObjectsOfType<platform::local::AdOverlay>().size(); }

// Frames for `seconds` of real time: a full-screen ad holds game time still.
inline void StepReal(platform::Engine& engine, double seconds) {
  engine.RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60.0);
}

// Frames until the manager holds a rewarded ad (the network answers a little later).
inline bool RewardedAdLoaded(platform::Engine& engine) {
  for (int frame = 0; frame < 600; ++frame) {
    const Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (ads && ads->IsRewardedReady()) return true;
    engine.RunFrames(1, 1.0 / 60.0);
  }
  return false;
}

// The overlay's close button, tapped as a player taps it: pressed, let go, and the
// close told to the ad's owner on the frame after.
inline void CloseAd(platform::Engine& engine) {
  platform::UIManager::instance().TapControl("AdCloseButton");
  engine.RunFrames(3, 1.0 / 60.0);
}

// The rewarded ad on show, through its countdown to the reward, then closed.
inline void WatchToTheEnd(platform::Engine& engine) {
  StepReal(engine, kRewardSeconds + 0.5);
  CloseAd(engine);
}

}  // namespace ads_test
