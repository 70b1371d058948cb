// Builds the coin-multiplier badge (CoinMultiplierBadge.h) from
// <content>/garage/coin_multiplier.json, under the balances' corner of the screen.
#include <array>
#include <string_view>

#include "garage/CoinMultiplierBadge.h"
#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

using namespace platform;

namespace {

constexpr std::array<std::string_view, 2> kElements = {"coin_multiplier_bt", "button_caption"};

struct BadgeLooks {
  Color active, offer;
};

}  // namespace

bool BuildCoinMultiplierBadge(GarageSceneParts& parts) {
  BadgeLooks looks;
  const auto layout = LoadGuiLayout(parts.contentDir / "garage" / "coin_multiplier.json", kElements,
                                    [&looks](ContentObject& root) {
                                      ContentObject l = root.Object("looks");
                                      looks.active = l.Colour("active");
                                      looks.offer = l.Colour("offer");
                                      l.Finish();
                                    });
  Transform* corner = parts.screen->Find("TopLeft");
  if (!layout.ok() || !corner) {
    Debug::LogError("garage scene: " + (layout.ok() ? std::string("no balances to put the coin multiplier under") : layout.error));
    return false;
  }
  HudElements elements(layout.value, parts.sounds);
  auto* button = elements.Element<UIButton>("CoinMultiplierButton", "coin_multiplier_bt", corner);
  button->methodToInvoke = std::string(GarageManager::kEnableCoinMultiplier);
  button->scriptWithMethodToInvoke = &parts.manager;
  auto* badge = button->gameObject().AddComponent<CoinMultiplierBadge>();
  badge->button = button;
  badge->caption = elements.Caption(*button, CoinMultiplierBadge::Text(0), "button_caption");
  badge->activeLook = looks.active;
  badge->offerLook = looks.offer;
  parts.manager.coinMultiplierBadge = &button->gameObject();
  return true;
}
