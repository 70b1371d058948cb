// The ad manager, made once per process: a scene object kept across scene loads, its
// configuration read from <content>/ads/config.json. Every scene a run can start in
// asks for it, so the manager exists however the game was launched, and says whether
// the banner shows in it (ads/AdBannerPlacement.h).
#pragma once

#include <filesystem>

#include "ads/AdsConfig.h"
#include "scenes/ContentLoad.h"
#include "scenes/VehicleContent.h"

namespace Ads {
class AdsManager;
}

struct AdsContent {
  // Every field of the configuration, in its order; the banner position by name.
  static ContentLoad<Ads::AdsConfig> Load(const std::filesystem::path& file);
  // <content>/ads/config.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};

enum class BannerInScene { Hidden, Shown };

// The live manager, created when there is none yet, and the scene's banner rule. A
// configuration that cannot be read is logged and left unassigned: the manager then
// stays uninitialised and every show is refused, while the game runs on.
Ads::AdsManager& EnsureAdsManager(const std::filesystem::path& contentDir, BannerInScene banner);
