#include "platform/local/ad_house_ads.h"

#include <filesystem>

#include "platform/local/ad_json.h"

using nlohmann::json;

namespace platform::local {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxDepth = 4;
constexpr std::size_t kMaxAds = 64;
constexpr std::size_t kMaxTitleBytes = 40, kMaxLineBytes = 120;
constexpr int kFormat = 1;

HouseAd ReadAd(AdJsonReader& reader, const json& entry, const std::string& place) {
  HouseAd ad;
  if (!reader.IsObject(entry, place)) return ad;
  reader.OnlyKeys(entry, place, {"title", "line", "action", "background", "accent", "text"});
  ad.title = reader.Text(entry, place, "title", kMaxTitleBytes);
  ad.line = reader.Text(entry, place, "line", kMaxLineBytes);
  ad.action = reader.Text(entry, place, "action", kMaxTitleBytes);
  ad.background = reader.Colour(entry, place, "background");
  ad.accent = reader.Colour(entry, place, "accent");
  ad.text = reader.Colour(entry, place, "text");
  return ad;
}

void ReadBanner(AdJsonReader& reader, const json& root, HouseAds& into) {
  const auto banner = root.find("banner");
  if (banner == root.end()) return reader.Fail("banner", "is missing");
  if (!reader.IsObject(*banner, "banner")) return;
  reader.OnlyKeys(*banner, "banner", {"widthDp", "heightDp", "guiUnitsPerDp"});
  into.bannerWidthDp = static_cast<float>(reader.Number(*banner, "banner", "widthDp", 50, 1000));
  into.bannerHeightDp = static_cast<float>(reader.Number(*banner, "banner", "heightDp", 20, 300));
  into.guiUnitsPerDp = static_cast<float>(reader.Number(*banner, "banner", "guiUnitsPerDp", 0.5, 8));
}

void ReadAds(AdJsonReader& reader, const json& root, HouseAds& into) {
  const auto ads = root.find("ads");
  if (ads == root.end() || !ads->is_array() || ads->empty() || ads->size() > kMaxAds) {
    return reader.Fail("ads", "must be a list of 1 to " + std::to_string(kMaxAds) + " ads");
  }
  for (std::size_t i = 0; i < ads->size(); ++i) {
    into.ads.push_back(ReadAd(reader, (*ads)[i], "ads[" + std::to_string(i) + "]"));
  }
}

}  // namespace

const HouseAd& HouseAds::Next() {
  const HouseAd& ad = ads[next_ % ads.size()];
  ++next_;
  return ad;
}

HouseAdsLoad LoadHouseAds(const std::string& path) {
  AdJsonReader reader(std::filesystem::path(path).filename().string());
  HouseAds ads;
  if (const std::optional<json> root = reader.Parse(path, kMaxFileBytes, kMaxDepth);
      root && reader.IsObject(*root, "")) {
    reader.OnlyKeys(*root, "", {"format", "loadSeconds", "rewardSeconds", "banner", "ads"});
    reader.Number(*root, "", "format", kFormat, kFormat);
    ads.loadSeconds = static_cast<float>(reader.Number(*root, "", "loadSeconds", 0, 10));
    ads.rewardSeconds = static_cast<float>(reader.Number(*root, "", "rewardSeconds", 1, 60));
    ReadBanner(reader, *root, ads);
    ReadAds(reader, *root, ads);
  }
  if (reader.failed()) return {{}, reader.error()};
  return {std::move(ads), ""};
}

}  // namespace platform::local
