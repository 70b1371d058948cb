/*
 * Turns the house ads file into a HouseAds value and deals its ads out in rotation. LoadHouseAds
 * reads the JSON, then each section fills its part of one HouseAds, with a single problem string
 * for the whole load. That string decides the outcome: when it is not empty, everything read so
 * far is dropped and the caller gets a default value with the error.
 */
#include "platform/local/ad_house_ads.h"

#include <filesystem>

#include "platform/local/local_json.h"

namespace platform::local {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxDepth = 4;
constexpr std::size_t kMaxAds = 64;
constexpr std::size_t kMaxTitleBytes = 40, kMaxLineBytes = 120;
constexpr int kFormat = 1;

HouseAd ReadAd(StrictObject& entry) {
  HouseAd ad;
  ad.title = entry.PrintableText("title", 1, kMaxTitleBytes);
  ad.line = entry.PrintableText("line", 1, kMaxLineBytes);
  ad.action = entry.PrintableText("action", 1, kMaxTitleBytes);
  ad.background = entry.Colour("background");
  ad.accent = entry.Colour("accent");
  ad.text = entry.Colour("text");
  entry.Finish();
  return ad;
}

void ReadBanner(StrictObject banner, HouseAds& into) {
  into.bannerWidthDp = static_cast<float>(banner.Number("widthDp", 50, 1000));
  into.bannerHeightDp = static_cast<float>(banner.Number("heightDp", 20, 300));
  into.guiUnitsPerDp = static_cast<float>(banner.Number("guiUnitsPerDp", 0.5, 8));
  banner.Finish();
}

}  // namespace

// Needs a non-empty list, as the index is taken modulo its size: three ads come as 0, 1, 2, 0. The
// reference points into `ads` and lasts until that vector changes.
const HouseAd& HouseAds::Next() {
  const HouseAd& ad = ads[next_ % ads.size()];
  ++next_;
  return ad;
}

HouseAdsLoad LoadHouseAds(const std::string& path) {
  std::string problem;
  HouseAds ads;
  if (const std::optional<nlohmann::json> parsed = ReadJsonFile(path, kMaxFileBytes, kMaxDepth, problem)) {
    StrictObject root(*parsed, "", problem);
    // Equal bounds leave 1 as the one accepted format.
    root.Number("format", kFormat, kFormat);
    ads.loadSeconds = static_cast<float>(root.Number("loadSeconds", 0, 10));
    ads.rewardSeconds = static_cast<float>(root.Number("rewardSeconds", 1, 60));
    ReadBanner(root.Object("banner"), ads);
    for (StrictObject& entry : root.List("ads", 1, kMaxAds)) ads.ads.push_back(ReadAd(entry));
    root.Finish();
  }
  if (!problem.empty()) return {{}, std::filesystem::path(path).filename().string() + ": " + problem};
  return {std::move(ads), ""};
}

}  // namespace platform::local
