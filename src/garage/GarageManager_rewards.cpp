// The daily bonus, the advertisement reward and the coin multiplier (the gift box is
// its own component, GiftManager).
#include "garage/GarageManager.h"

void GarageManager::DayCheck() {}
void GarageManager::DailyBonus() {}
void GarageManager::AddCoinsAndClose() {}
void GarageManager::SuccessfulAds() {}
void GarageManager::EnableCoinMultiplier() {}
void GarageManager::WatchOffer() {}
