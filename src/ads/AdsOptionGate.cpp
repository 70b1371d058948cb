/*
 * Switches the offers only when the option changes; an empty `shown_` matches neither value, so
 * the first call always applies.
 */
#include "ads/AdsOptionGate.h"

#include "platform/screen_changes.h"
#include "progress/DesktopOptions.h"

void AdsOptionGate::Follow() {
  const bool on = DesktopOptions::ShowAds();
  if (shown_ == on) return;
  shown_ = on;
  for (const auto& offer : offers) {
    if (offer) offer->SetActive(on);
  }
  platform::ScreenChanges::Note();
}
