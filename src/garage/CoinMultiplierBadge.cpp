/*
 * Compares the stored multiplier with the last one shown on each Update and redraws only on a
 * difference, so a change from any source appears without a notification. Show records the value
 * before using it.
 */
#include "garage/CoinMultiplierBadge.h"

#include "platform/screen_changes.h"
#include "progress/PlayerData.h"

std::string CoinMultiplierBadge::Text(int racesLeft) {
  if (racesLeft <= 0) return "Get x2 coins";
  return "x2 coins: " + std::to_string(racesLeft) + (racesLeft == 1 ? " race" : " races");
}

void CoinMultiplierBadge::Update() {
  if (PlayerData::coinMultiplier != shown_) Show();
}

void CoinMultiplierBadge::Show() {
  shown_ = PlayerData::coinMultiplier;
  if (caption) caption->text = Text(shown_);
  if (button) button->color = shown_ > 0 ? activeLook : offerLook;
  platform::ScreenChanges::Note();
}
