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
  auto paid = std::make_shared<bool>(false);
  auto ended = [self] {
    if (self) self->watching_ = false;
  };
  ads->ShowRewarded(
      [self, paid] {
        if (!self || *paid) return;
        *paid = true;
        if (self->rewarded) self->rewarded();
      },
      ended, [ended](const std::string&) { ended(); });
}
