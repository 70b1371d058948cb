// The desktop's own ad network (platform/ads_sdk.h): house ads for the game's own
// vehicles and worlds (content/ads/house_ads.json: their copy and colours, the load
// delay, the reward countdown and the banner size).
//
// - Initialising answers on the next frame: `completed`, or `failed` when the faults say so.
// - A load answers after the load delay (0.3 s of real time, so a paused game does not
//   hold it up), always on a later frame, with the next house ad in turn.
// - A shown full-screen ad is a modal overlay (platform/local/ad_overlay.h) that holds
//   the game while it shows; its owner hears `closed` on the frame after it goes. One
//   shows at a time: showing another meanwhile, or one ad twice, fails.
// - A banner is a strip at its place (platform/local/ad_banner.h), shown once loaded and
//   asked to show. It hangs from the GUI camera of the scene that showed it and goes with
//   that scene; `Show` in the next scene puts it up again there, so a scene that must not
//   have it (a race: the drive buttons) simply never shows it.
// - Faults come from the "ads" section of the data folder's "services_faults.json"
//   (platform/local/ad_faults.h lists its keys).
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
