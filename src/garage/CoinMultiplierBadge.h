// The garage's coin-multiplier badge beside the balances: while races with doubled
// coins are left it reads "x2 coins: N races" in its bright look; with none it offers
// the grant ("Get x2 coins") in its plain look. The badge is a button that invokes
// "EnableCoinMultiplier" on the garage. It follows the progress store's multiplier
// whoever changes it.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/math.h"

class CoinMultiplierBadge : public platform::Behaviour {
 public:
  platform::Ref<platform::UIButton> button;
  platform::Ref<platform::SpriteText> caption;
  platform::Color activeLook = platform::Color::white();  // while doubled races are left
  platform::Color offerLook = platform::Color::white();

  // "x2 coins: N races" (N > 0; "1 race" for one), else the offer.
  static std::string Text(int racesLeft);

 protected:
  void Start() override { Show(); }
  void Update() override;

 private:
  void Show();
  int shown_ = -1;
};
