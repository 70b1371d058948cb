// Builds the coin-multiplier badge (CoinMultiplierBadge.h) under the balances' corner.
#include "scenes/CoinMultiplierBadgeBuilder.h"

#include <array>
#include <string>
#include <string_view>

#include "garage/CoinMultiplierBadge.h"
#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// These names tie the layout file to the builder below, which asks HudElements for its button and
// caption by the same two strings; rename them in all places together.
constexpr std::array<std::string_view, 2> kElements = {"coin_multiplier_bt", "button_caption"};

}  // namespace

ContentLoad<CoinMultiplierBadgeContent> CoinMultiplierBadgeContent::Load(const fs::path& file) {
  CoinMultiplierBadgeContent content;
  // The callback fills the two colours in `content` by reference while the layout loads. Finishing
  // `looks` refuses a key in it other than "active" and "offer".
  const auto layout = LoadGuiLayout(file, kElements, [&content](ContentObject& root) {
    ContentObject looks = root.Object("looks");
    content.active = looks.Colour("active");
    content.offer = looks.Colour("offer");
    looks.Finish();
  });
  // A fresh empty value goes back on failure, since the callback may already have put colours into
  // `content`.
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

fs::path CoinMultiplierBadgeContent::File(const fs::path& contentDir) {
  return contentDir / "garage" / "coin_multiplier.json";
}

bool BuildCoinMultiplierBadge(GarageSceneParts& parts) {
  const auto content = CoinMultiplierBadgeContent::Load(CoinMultiplierBadgeContent::File(parts.contentDir));
  Transform* corner = parts.screen->Find("TopLeft");
  // Both conditions are tested before any object is created, so a false return leaves the screen
  // as it was. If both fail, the content error is the one logged.
  if (!content.ok() || !corner) {
    const std::string problem = content.ok() ? "no balances to put the coin multiplier under" : content.error;
    Debug::LogError("garage scene: " + problem);
    return false;
  }
  HudElements elements(content.value.layout, parts.sounds);
  auto* button = elements.Element<UIButton>("CoinMultiplierButton", "coin_multiplier_bt", corner);
  button->methodToInvoke = std::string(GarageManager::kEnableCoinMultiplier);
  button->scriptWithMethodToInvoke = &parts.manager;
  // The badge component sits on the button's own object, so the one object handed to the manager
  // below carries both.
  auto* badge = button->gameObject().AddComponent<CoinMultiplierBadge>();
  badge->button = button;
  badge->caption = elements.Caption(*button, CoinMultiplierBadge::Text(0), "button_caption");
  badge->activeLook = content.value.active;
  badge->offerLook = content.value.offer;
  parts.manager.coinMultiplierBadge = &button->gameObject();
  return true;
}
