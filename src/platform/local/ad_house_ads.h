// The house ads the local network serves: its own vehicles and worlds, each with a
// title, a line of copy and its colours, and the network's timings and banner size
// (content/ads/house_ads.json, read strictly).
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace platform::local {

struct HouseAd {
  std::string title;
  std::string line;
  std::string action;  // the call to action on the full-screen ad ("Try it in the garage")
  Color background, accent, text;
};

struct HouseAds {
  float loadSeconds = 0.3f;    // real seconds from a load request to its answer
  float rewardSeconds = 5;     // real seconds a rewarded ad counts down before its reward
  float bannerWidthDp = 320, bannerHeightDp = 50;  // the standard banner
  float guiUnitsPerDp = 2;     // a 768-unit GUI view is about 384 dp on a phone held sideways
  std::vector<HouseAd> ads;    // at least one

  // The ads in turn, from the first.
  const HouseAd& Next();

 private:
  std::size_t next_ = 0;
};

struct HouseAdsLoad {
  HouseAds value;
  std::string error;  // empty when the file was read
};

HouseAdsLoad LoadHouseAds(const std::string& path);

}  // namespace platform::local
