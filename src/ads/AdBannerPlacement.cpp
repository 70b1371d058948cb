#include "ads/AdBannerPlacement.h"

#include "ads/AdsManager.h"
#include "progress/DesktopOptions.h"

using Ads::AdsManager;

void AdBannerPlacement::Start() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->OnInitialized.Subscribe(this, [this] { applied_.reset(); });
  ads->OnBannerShown.Subscribe(this, [this] {
    if (!Wanted()) applied_.reset();
  });
  Apply();
}

void AdBannerPlacement::Update() {
  if (applied_ != Wanted()) Apply();
}

bool AdBannerPlacement::Wanted() const { return showHere && DesktopOptions::ShowAds(); }

// Until the ads are initialised there is nothing to show or hide; the initialisation
// brings the next Apply.
void AdBannerPlacement::Apply() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsInitialized()) return;
  applied_ = Wanted();
  if (*applied_) {
    ads->ShowBanner();
  } else {
    ads->HideBanner();
  }
}
