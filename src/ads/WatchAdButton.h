// A button that offers a rewarded ad: a tap shows one, and `rewarded` runs when an ad
// that gave its reward has closed — once per ad, however often the ad reports its
// reward or its end — never after a close before the reward or a failure. Taps while an
// ad is showing count for nothing, and so do taps while the player has ads switched off.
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
  // One ad's course: whether its reward came, whether it was paid.
  struct Watch {
    bool earned = false;
    bool paid = false;
  };
  void Closed(Watch& watch);
  bool watching_ = false;
};
