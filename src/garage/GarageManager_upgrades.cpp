// The upgrade shop: five rows of levels for the displayed vehicle, bought with coins.
#include "garage/GarageManager.h"

using namespace platform;

void GarageManager::UpdateUpgrade() {}

void GarageManager::UpgradeHandler(UIControl&) {}

void GarageManager::ConfirmUpgrade() {}

void GarageManager::BuyUpgrade() {}

void GarageManager::ApplyUpgradesToVehicle() {}
