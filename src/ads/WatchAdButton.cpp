#include "ads/WatchAdButton.h"

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "platform/handle.h"
#include "progress/DesktopOptions.h"

WatchAdButton::WatchAdButton() { Expose(std::string(kWatchAd), &WatchAdButton::WatchAd); }

void WatchAdButton::WatchAd() {
  Ads::AdsManager* ads = Ads::AdsManager::Instance();
  if (watching_ || !ads || !DesktopOptions::ShowAds()) return;
  watching_ = true;
  platform::Ref<WatchAdButton> self(this);
  auto watch = std::make_shared<Watch>();
  ads->ShowRewarded([watch] { watch->earned = true; },
                    [self, watch] {
                      if (self) self->Closed(*watch);
                    },
                    [self](const std::string&) {
                      if (self) self->watching_ = false;
                    });
}

// The reward is paid once the ad is off the screen: what it opens (the garage's
// dialogue) would otherwise come up under the ad and take the input the ad needs.
void WatchAdButton::Closed(Watch& watch) {
  watching_ = false;
  if (!watch.earned || watch.paid) return;
  watch.paid = true;
  if (rewarded) rewarded();
}
