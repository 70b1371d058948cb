// A button that offers a rewarded ad: a tap shows one, and `rewarded` runs when the
// viewer has earned it — once per ad, however often the ad reports its end — never on
// a close before the reward or a failure. Taps while an ad is on its way or showing
// count for nothing, and so do taps while the player has ads switched off.
#pragma once

#include <functional>
#include <string_view>

#include "platform/component.h"

class WatchAdButton : public platform::Behaviour {
 public:
  static constexpr std::string_view kWatchAd = "WatchAd";  // the button's action

  WatchAdButton();

  std::function<void()> rewarded;

  void WatchAd();
  bool watching() const { return watching_; }

 private:
  bool watching_ = false;
};
