// The upgrade shop: five rows of levels for the displayed vehicle, bought with coins.
#include <cstdlib>
#include <string>

#include "garage/DialogueBox.h"
#include "garage/GarageManager.h"
#include "platform/physics_body.h"
#include "platform/settings.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "services/UniversalGameServicesManager.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/UpgradeManager.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

constexpr int kMaxLevel = PlayerData::MAX_UPGRADE_LEVEL;
constexpr std::string_view kMaxPriceText = "MAX!";

bool IsUpgrade(int k) { return k >= 0 && k < GarageManager::kUpgradeCount; }

// Entry k of a row array, or none where the scene has fewer rows.
template <class T>
T* Entry(const std::vector<Ref<T>>& row, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < row.size() ? row[static_cast<std::size_t>(k)].get() : nullptr;
}

void Play(const Ref<AudioSource>& source) {
  if (source) source->Play();
}

bool AllAtMax(const std::array<int, GarageManager::kUpgradeCount>& levels) {
  for (const int level : levels) {
    if (level != kMaxLevel) return false;
  }
  return true;
}

}  // namespace

int GarageManager::UpgradeStepPrice(int upgradeIdx) const {
  const VehicleReference* registry = VehicleReference::Instance();
  if (!IsUpgrade(upgradeIdx) || !registry || selectedCar < 0 ||
      static_cast<std::size_t>(selectedCar) >= registry->vehicleSpecs.size()) {
    return 0;
  }
  const int base = registry->vehicleSpecs[static_cast<std::size_t>(selectedCar)].baseUpgradePrice;
  return Database::GetPriceFromBase(upgradeIdx, currentUpgrade[static_cast<std::size_t>(upgradeIdx)], base);
}

void GarageManager::UpdateUpgrade() {
  for (int k = 0; k < kUpgradeCount; ++k) ShowUpgradeRow(k);
}

// A row the vehicle lacks is masked, and its button is switched off too, so that the
// keys cannot buy a level the vehicle cannot fit either.
void GarageManager::ShowUpgradeRow(int upgradeIdx) {
  if (!IsUpgrade(upgradeIdx)) return;
  const int level = currentUpgrade[static_cast<std::size_t>(upgradeIdx)];
  const bool fitted = level != PlayerData::NOT_FITTED;
  const bool atMax = level >= kMaxLevel;
  if (UIProgressBar* bar = Entry(upgradeBars, upgradeIdx)) bar->SetValue(static_cast<float>(level) / kMaxLevel);
  if (SpriteText* price = Entry(upgradePrice, upgradeIdx)) {
    price->text = !fitted ? std::string() : atMax ? std::string(kMaxPriceText) : std::to_string(UpgradeStepPrice(upgradeIdx));
  }
  if (GameObject* badge = Entry(maxIndicator, upgradeIdx)) badge->SetActive(atMax);
  if (GameObject* mask = Entry(availabilityMask, upgradeIdx)) mask->SetActive(!fitted);
  if (UIButton* button = Entry(upgradeButtons, upgradeIdx)) {
    button->SetControlState(fitted ? UIButton::CONTROL_STATE::NORMAL : UIButton::CONTROL_STATE::DISABLED);
  }
}

// A step exists to be bought (fitted, below the top) and the coins cover it.
bool GarageManager::CanBuyUpgrade(int upgradeIdx) const {
  if (!IsUpgrade(upgradeIdx)) return false;
  const int level = currentUpgrade[static_cast<std::size_t>(upgradeIdx)];
  return level != PlayerData::NOT_FITTED && level < kMaxLevel && cash >= UpgradeStepPrice(upgradeIdx);
}

void GarageManager::UpgradeHandler(UIControl& control) {
  int k = 0;
  while (k < kUpgradeCount && Entry(upgradeButtons, k) != &control) ++k;
  if (!IsUpgrade(k)) return;
  const int level = currentUpgrade[static_cast<std::size_t>(k)];
  if (level >= kMaxLevel || level == PlayerData::NOT_FITTED) return;
  if (!CanBuyUpgrade(k)) {
    InsufficientFundCoin();
    Play(negativeFx);
    return;
  }
  tempUpgradeIdx = k;
  ConfirmUpgrade();
  Play(clickFx);
}

void GarageManager::ConfirmUpgrade() {
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToUpgradeConfirmation(tempUpgradeIdx);
}

// The coins and the new level reach the settings store in one commit: a crash keeps
// both or neither, never coins spent on a level that was not stored. The step is
// checked again because "BuyUpgrade" can be reached by name without the confirmation:
// a level past the top or a negative balance would be stored for good.
void GarageManager::BuyUpgrade() {
  const int k = tempUpgradeIdx;
  if (!CanBuyUpgrade(k)) return CloseDialog();
  const int price = UpgradeStepPrice(k);
  int& level = currentUpgrade[static_cast<std::size_t>(k)];
  {
    PlayerPrefs::Batch purchase;
    AddCash(-std::abs(price), false);
    ++level;
    PlayerPrefs::SetInt(std::string(UpgradeManager::kSlotKeys[static_cast<std::size_t>(k)]) + std::to_string(selectedCar),
                        level);
  }
  if (upgradePS) upgradePS->Play();
  Play(successFx);
  ApplyUpgradesToVehicle();
  UpdateUpgrade();
  PlayerData::SetUpgradeLevel(selectedCar, currentUpgrade);
  // Wakes the body, so the new set-up settles where the player can see it.
  if (vehicle && vehicle->body) vehicle->body->AddForce(Vec3::zero());
  UniversalGameServicesManager* services = UniversalGameServicesManager::Instance();
  if (services && AllAtMax(currentUpgrade)) services->UnlockAchievement(AchievementType::TheMasterMechanic);
  CloseDialog();
}

void GarageManager::ApplyUpgradesToVehicle() {
  auto* upgrades = GetComponent<UpgradeManager>();
  if (!vehicle || !upgrades) return;
  const auto& l = currentUpgrade;
  upgrades->LoadUpgrades(*vehicle, l[0], l[1], l[2], l[3], l[4]);
}
