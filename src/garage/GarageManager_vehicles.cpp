// Vehicle selection and purchase: the vehicle list, the displayed vehicle, buying it and
// the coin exchange panel.
#include "garage/GarageManager.h"

using namespace platform;

void GarageManager::LoadCar() {}

void GarageManager::BuildCarList() {}

void GarageManager::ListCarHandler(UIControl&) {}

void GarageManager::OnBuyVehicle(int) {}

void GarageManager::ConfirmBuyCar() {}

void GarageManager::BuyCar() {}

void GarageManager::InsufficientFundCoin() {}

void GarageManager::InsufficientFundDiamond() {}

void GarageManager::ShowBuyCash() {}

void GarageManager::CloseBuyCash() {}

void GarageManager::RefreshCarLocks() {}

bool GarageManager::IsCarLocked(int index) const {
  if (index < 0 || index >= static_cast<int>(carLocks.size())) return index != 0;
  const ObjectRef& lock = carLocks[static_cast<std::size_t>(index)];
  return lock && lock->activeSelf();
}

void GarageManager::StepCarSelection(int) {}

void GarageManager::SetEngineSound(bool) {}

void GarageManager::SubscribeExchange() {}

void GarageManager::UnsubscribeExchange() {}
