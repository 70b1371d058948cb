/*
 * Loads the ad configuration and makes sure a scene has both its banner rule and an ad manager.
 * EnsureAdsManager creates the rule on every call, then returns the live manager or builds one.
 * Only the building path reads the file, through AdsContent::Load, which hands ReadConfig to the
 * shared content loader. A failed load is logged and still yields a manager.
 */
#include "scenes/AdsBuilder.h"

#include <array>
#include <string_view>

#include "ads/AdBannerPlacement.h"
#include "ads/AdsManager.h"
#include "platform/gameobject.h"
#include "platform/log.h"
#include "scenes/ContentJson.h"

namespace fs = std::filesystem;
using Ads::AdsConfig;
using Ads::Core::BannerPosition;

namespace {

constexpr int kFormatVersion = 1;
// This size and the nesting depth below are limits handed to LoadContentFile.
constexpr std::uintmax_t kMaxFileBytes = 8 * 1024;
constexpr std::size_t kMaxDepth = 2;
constexpr std::size_t kMaxIdLength = 120;
constexpr const char* kObjectName = "AdsManager";
constexpr const char* kPlacementName = "AdBannerPlacement";

// Pairs a JSON key with a pointer to the config member it fills, so one loop in ReadConfig handles
// all the ids. A new id needs a row in the table and a larger array size.
struct IdField {
  std::string_view key;
  std::string AdsConfig::*member;
};

constexpr std::array<IdField, 10> kIdFields = {{
    {"androidAppId", &AdsConfig::androidAppId},
    {"iosAppId", &AdsConfig::iosAppId},
    {"androidInterstitialId", &AdsConfig::androidInterstitialId},
    {"iosInterstitialId", &AdsConfig::iosInterstitialId},
    {"androidRewardedId", &AdsConfig::androidRewardedId},
    {"iosRewardedId", &AdsConfig::iosRewardedId},
    {"androidBannerId", &AdsConfig::androidBannerId},
    {"iosBannerId", &AdsConfig::iosBannerId},
    {"androidAppOpenId", &AdsConfig::androidAppOpenId},
    {"iosAppOpenId", &AdsConfig::iosAppOpenId},
}};

struct PositionName {
  BannerPosition value;
  std::string_view name;
};

constexpr std::array<PositionName, 7> kPositions = {{
    {BannerPosition::TopCenter, "TopCenter"},
    {BannerPosition::BottomCenter, "BottomCenter"},
    {BannerPosition::TopLeft, "TopLeft"},
    {BannerPosition::TopRight, "TopRight"},
    {BannerPosition::BottomLeft, "BottomLeft"},
    {BannerPosition::BottomRight, "BottomRight"},
    {BannerPosition::Center, "Center"},
}};

void ReadConfig(ContentObject& root, AdsConfig& config, ContentErrors&) {
  // The range and the comparison both admit version 1 only.
  root.Require(root.Int("format", kFormatVersion, kFormatVersion) == kFormatVersion, "format", "unknown version");
  // The bounds passed for each id are 1 to 120 characters.
  for (const IdField& field : kIdFields) config.*field.member = root.Text(field.key, 1, kMaxIdLength);
  config.bannerPosition = root.Enum("bannerPosition", std::span<const PositionName>(kPositions));
  config.autoShowBannerOnInit = root.Bool("autoShowBannerOnInit");
}

Ads::AdsManager& MakeAdsManager(const fs::path& contentDir) {
  platform::GameObject* object = platform::GameObject::Create(kObjectName);
  auto* manager = object->AddComponent<Ads::AdsManager>();
  const ContentLoad<AdsConfig> content = AdsContent::Load(AdsContent::File(contentDir));
  if (content.ok()) {
    // Copied only when the load succeeded, so a failure leaves the manager's config as it was
    // constructed.
    manager->config = content.value;
  } else {
    platform::Debug::LogError("ads: " + content.error);
  }
  return *manager;
}

}  // namespace

ContentLoad<AdsConfig> AdsContent::Load(const fs::path& file) {
  return LoadContentFile<AdsConfig>(file, kMaxFileBytes, kMaxDepth, ReadConfig);
}

fs::path AdsContent::File(const fs::path& contentDir) { return contentDir / "ads" / "config.json"; }

Ads::AdsManager& EnsureAdsManager(const fs::path& contentDir, BannerInScene banner) {
  // Comes before the check for a live manager, since a scene needs its own banner rule even when
  // the manager already exists.
  platform::GameObject::Create(kPlacementName)->AddComponent<AdBannerPlacement>()->showHere =
      banner == BannerInScene::Shown;
  if (Ads::AdsManager* live = Ads::AdsManager::Instance()) return *live;
  return MakeAdsManager(contentDir);
}
