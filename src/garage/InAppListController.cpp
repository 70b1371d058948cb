/*
 * Shows and hides the exchange panel together with a shift of the counters, and turns a tapped
 * pack button into one exchange. BuyCoins takes the button's place in buyCoinBtns as the index for
 * both price and amount.
 */
#include "garage/InAppListController.h"

#include <algorithm>

#include "garage/GarageManager.h"
#include "platform/settings.h"
#include "platform/transform.h"

using namespace platform;

void InAppListController::Show() {
  gameObject().SetActive(true);
  // The shift is relative, so a second Show without this check would move the counters again.
  if (!shown_) LiftHud(hudLift);
  shown_ = true;
  if (coinList) coinList->SetActive(true);
}

void InAppListController::Hide() {
  gameObject().SetActive(false);
  if (shown_) LiftHud(-hudLift);
  shown_ = false;
}

// The GUI camera looks along +z: nearer is a smaller z.
void InAppListController::LiftHud(float towardsCamera) {
  if (!resourcesHud) return;
  Transform& hud = resourcesHud->transform();
  // With hudLift 4 a z of 10 becomes 6, and Hide's -4 brings it back to 10.
  hud.SetLocalPosition(hud.localPosition() - Vec3{0, 0, towardsCamera});
}

void InAppListController::BuyCoins(UIControl& tapped) {
  playClickFx();
  const auto found = std::find_if(buyCoinBtns.begin(), buyCoinBtns.end(),
                                  [&](const Ref<UIButton>& button) { return button.get() == &tapped; });
  const auto pack = static_cast<std::size_t>(found - buyCoinBtns.begin());
  // A button without both a price and an amount buys nothing.
  if (found == buyCoinBtns.end() || pack >= buyCoinPrices.size() || pack >= buyCoinAmounts.size()) return;
  GarageManager* garage = GarageManager::instance();
  if (!garage) return;
  const int diamonds = onGetDiamonds ? onGetDiamonds() : 0;
  if (diamonds < buyCoinPrices[pack]) {
    onShowInsufficientDiamond();
    Hide();
    return;
  }
  // The batch needs its name: an unnamed temporary would end on this line, before the two balance
  // changes.
  const PlayerPrefs::Batch oneCommit;
  garage->AddDiamond(-buyCoinPrices[pack]);
  garage->AddCash(buyCoinAmounts[pack]);
}
