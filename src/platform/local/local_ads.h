// The desktop's own ad network (platform/ads_sdk.h): house ads for the game's own
// vehicles and worlds. Loads complete after a short delay on a later frame; a shown
// full-screen ad is an overlay drawn with the GUI toolkit with a close button (a
// rewarded one counts down before its reward and may be closed early without it);
// banners sit at their place inside the screen. Faults come from the "ads" section of
// the data folder's "services_faults.json" (the README lists its keys).
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace platform::local {

struct LocalAdsConfig {
  std::string dataDir;         // the faults file
  std::string definitionsPath; // the house ads (content/ads/house_ads.json)
};

std::unique_ptr<AdNetwork> MakeLocalAdNetwork(Engine& engine, const LocalAdsConfig& config);

}  // namespace platform::local
