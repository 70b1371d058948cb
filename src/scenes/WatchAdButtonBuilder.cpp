// Builds the garage's rewarded-ad offers: the "Watch an ad" button beside the balances,
// whose reward is the garage's advertisement reward, and the coin-multiplier badge's
// grant, which a rewarded ad pays for too. Both hide while the player has ads off.
#include "scenes/WatchAdButtonBuilder.h"

#include <array>
#include <string>
#include <string_view>

#include "ads/AdsOptionGate.h"
#include "ads/WatchAdButton.h"
#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "race/Database.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr std::array<std::string_view, 2> kElements = {"watch_ad_bt", "button_caption"};

// The button's own action shows the ad; the reward goes to the garage.
WatchAdButton& OfferAd(UIButton& button, GarageManager& garage, void (GarageManager::*reward)()) {
  auto* watch = button.gameObject().AddComponent<WatchAdButton>();
  Ref<GarageManager> target(&garage);
  watch->rewarded = [target, reward] {
    if (target) (target.get()->*reward)();
  };
  button.methodToInvoke = std::string(WatchAdButton::kWatchAd);
  button.scriptWithMethodToInvoke = watch;
  return *watch;
}

std::string WatchAdCaption() { return "Watch an ad: +" + std::to_string(Database::adsReward); }

}  // namespace

ContentLoad<WatchAdContent> WatchAdContent::Load(const fs::path& file) {
  WatchAdContent content;
  const auto layout = LoadGuiLayout(file, kElements, [&content](ContentObject& root) {
    ContentObject looks = root.Object("looks");
    content.button = looks.Colour("button");
    looks.Finish();
  });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

fs::path WatchAdContent::File(const fs::path& contentDir) { return contentDir / "garage" / "watch_ad.json"; }

bool BuildWatchAdButton(GarageSceneParts& parts) {
  const auto content = WatchAdContent::Load(WatchAdContent::File(parts.contentDir));
  Transform* corner = parts.screen->Find("TopLeft");
  UIButton* badge = parts.manager.coinMultiplierBadge ? parts.manager.coinMultiplierBadge->GetComponent<UIButton>()
                                                      : nullptr;
  if (!content.ok() || !corner || !badge) {
    const std::string problem = content.ok() ? "no balances or coin multiplier to put the ad offers by" : content.error;
    Debug::LogError("garage scene: " + problem);
    return false;
  }
  HudElements elements(content.value.layout, parts.sounds);
  UIButton* button = elements.ColouredButton("WatchAdButton", "watch_ad_bt", *corner, WatchAdCaption(),
                                             "button_caption", content.value.button);
  OfferAd(*button, parts.manager, &GarageManager::SuccessfulAds);
  OfferAd(*badge, parts.manager, &GarageManager::EnableCoinMultiplier);
  auto* gate = corner->gameObject().AddComponent<AdsOptionGate>();
  gate->offers = {&button->gameObject(), &badge->gameObject()};
  return true;
}
