// Level and mode selection, and starting the race.
#include "garage/GarageManager.h"

using namespace platform;

void GarageManager::BuildLevelList() {}

void GarageManager::ListLevelHandler(UIControl&) {}

void GarageManager::PlayDelegate(UIControl&) {}

void GarageManager::InfoDelegate(UIControl&) {}

void GarageManager::InfoMode(int) {}

void GarageManager::PlayGame() {}

void GarageManager::LoadLevel() {}

void GarageManager::CustomizeRoom() {}

void GarageManager::CancelCustomize() {}

int GarageManager::RegionToToggle(int) { return 4; }

int GarageManager::ToggleToRegion(int) { return 4; }

void GarageManager::ConfirmUnlockLevel() {}

void GarageManager::StepLevelSelection(int) {}
