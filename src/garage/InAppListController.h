// The garage's coin exchange panel: packs of coins bought with diamonds. It knows the
// garage only through its events (a click to play, the diamond balance to ask for, the
// notice to show when diamonds are short) and spends and pays through the garage's
// balance operations, both in one commit of the settings store, so a crash never keeps
// the diamonds paid without the coins.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/gameobject.h"
#include "platform/gui_button.h"
#include "platform/handle.h"

class InAppListController : public platform::Behaviour {
 public:
  // Parallel to buyCoinBtns: coins received and diamonds paid per pack (content).
  std::vector<platform::Ref<platform::UIButton>> buyCoinBtns;
  std::vector<int> buyCoinAmounts;
  std::vector<int> buyCoinPrices;
  platform::Ref<platform::GameObject> coinList;      // the scrolling container of the packs
  platform::Ref<platform::GameObject> resourcesHud;  // the coin and diamond counters
  float hudLift = 4;  // units the counters come nearer the camera while the panel shows

  platform::Event<> playClickFx;
  std::function<int()> onGetDiamonds;  // the diamond balance; none: nothing can be bought
  platform::Event<> onShowInsufficientDiamond;

  void Show();
  void Hide();
  bool isShown() const { return shown_; }
  // Change handler of every pack button.
  void BuyCoins(platform::UIControl& tapped);

 private:
  void LiftHud(float towardsCamera);
  bool shown_ = false;  // the counters are lifted; Show and Hide each move them once
};
