// Vehicle selection and purchase: the vehicle list, the displayed vehicle, buying it and
// the coin exchange panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "garage/DialogueBox.h"
#include "garage/GarageManager.h"
#include "garage/GarageObjects.h"
#include "garage/InAppListController.h"
#include "garage/VehicleStatsGui.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "platform/tween.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/Player.h"
#include "services/UniversalGameServicesManager.h"
#include "vehicle/GroundDetect.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/UpgradeManager.h"
#include "vehicle/VehicleReference.h"

using namespace platform;
using garage::SetActive;

namespace {

constexpr float kEntryScale = 0.8f;    // every entry but the selected one
constexpr float kSelectedGrow = 1.1f;  // the newly selected entry overshoots to this, then settles at 1
constexpr float kSelectScrollSeconds = 0.6f;
constexpr float kRestGapMetres = 0.005f;  // the displayed vehicle's wheels start this far above the turntable

// Null stands for a missing registry as well as an index outside the list, so callers test the
// pointer and need no range check of their own. It points into the registry's own vector.
const VehicleSpecs* SpecsOf(int index) {
  const VehicleReference* registry = VehicleReference::Instance();
  if (!registry || index < 0 || index >= static_cast<int>(registry->vehicleSpecs.size())) return nullptr;
  return &registry->vehicleSpecs[static_cast<std::size_t>(index)];
}

// Drops the fraction, so 1500.9 becomes 1500. The lock label, the balance check in OnBuyVehicle
// and the charge in BuyCar all use this whole number, so they agree.
int PriceAmount(const VehicleSpecs& specs) { return static_cast<int>(std::trunc(specs.price.amount)); }

void SetScale(GameObject& object, float scale) { object.transform().SetLocalScale({scale, scale, 1}); }

// The lowest point of the wheels, so the vehicle can be set down on the turntable
// instead of dropped onto it.
float LowestWheelPoint(const Motorcycle_Controller& vehicle) {
  // Marks that no wheel with a sphere collider was found. The result is then 0, and LoadCar lifts
  // the vehicle by the rest gap alone.
  constexpr float kNone = 1e9f;
  float lowest = kNone;
  for (const auto* wheels : {&vehicle.frontWheels, &vehicle.rearWheels}) {
    for (const auto& wheel : *wheels) {
      const SphereCollider* tyre = wheel ? wheel->GetComponent<SphereCollider>() : nullptr;
      if (!tyre) continue;
      const Transform& t = wheel->transform();
      // The collider's centre goes to world space, and the radius is scaled by the wheel's world
      // scale. A centre at 0.1 with radius 0.3 and scale 1 gives -0.2.
      lowest = std::min(lowest, t.TransformPoint(tyre->center()).y - tyre->radius() * t.lossyScale().y);
    }
  }
  return lowest == kNone ? 0 : lowest;
}

// A display piece: nothing drives it, and its body may only settle on its suspension
// (up and down, and pitching onto both wheels), so it neither rolls off nor topples.
void MakeDisplayPiece(GameObject& car, Motorcycle_Controller& vehicle) {
  vehicle.SetEnabled(false);
  if (auto* player = car.GetComponent<Player>()) player->SetEnabled(false);
  if (Rigidbody* body = vehicle.body.get()) {
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ);
  }
  for (const auto& detector : vehicle.groundDetect) {
    if (Rigidbody* body = detector ? detector->GetComponent<Rigidbody>() : nullptr) {
      // Only rotation is held here. Position stays free on every axis, unlike the main body, which
      // is held in X and Z.
      body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    }
  }
}

}  // namespace

// --- the displayed vehicle ---

void GarageManager::LoadCar() {
  const VehicleReference* registry = VehicleReference::Instance();
  // Checked before anything is destroyed, so an index without a vehicle leaves the one on display
  // in place.
  if (!registry || selectedCar < 0 || selectedCar >= static_cast<int>(registry->vehicles.size())) return;
  if (GameObject* old = currentCar.get()) Destroy(old);
  // Created at the origin without rotation, so the lowest wheel height measured below is also the
  // offset from the vehicle's own origin. A lowest point of -0.2 puts the vehicle at 0.205, its
  // tyres 0.005 above the turntable.
  GameObject* car = Instantiate(*registry->vehicles[static_cast<std::size_t>(selectedCar)], Vec3::zero(), Quat::identity());
  currentCar = car;
  vehicle = car->GetComponent<Motorcycle_Controller>();
  if (!vehicle) return;
  car->transform().SetPosition({0, kRestGapMetres - LowestWheelPoint(*vehicle), 0});
  if (vehicle->driver) vehicle->driver->Play(vehicle->IdleClip());
  vehicle->HideDriverBlob();
  if (AudioSource* engine = vehicle->body ? vehicle->body->GetComponent<AudioSource>() : nullptr) {
    engine->pitch = vehicle->minPitch;
  }
  // The audio source belongs to the vehicle's body, so the sound setting has to be applied anew to
  // each vehicle loaded, and only after the vehicle field is set.
  SetEngineSound(Database::isSFXon);
  if (upgradePS && vehicle->body) {
    upgradePS->transform().SetParent(&vehicle->body->transform(), false);
    upgradePS->transform().SetLocalPosition(Vec3::zero());
  }
  MakeDisplayPiece(*car, *vehicle);
  // The specs are found by the vehicle's own carIdx, but the stored levels by selectedCar, so the
  // prefab's carIdx has to match its place in the registry. Without specs the form factor falls
  // back to Car.
  const VehicleSpecs* specs = SpecsOf(vehicle->carIdx);
  if (vehicleStatsGui && specs) vehicleStatsGui->Set(*specs);
  // The levels must be read before they are applied: ApplyUpgradesToVehicle takes them from
  // currentUpgrade, and so do the masks below.
  ReadUpgradeLevels(specs ? specs->formFactor : VehicleFormFactor::Car);
  ApplyUpgradesToVehicle();
  for (std::size_t i = 0; i < availabilityMask.size() && i < currentUpgrade.size(); ++i) {
    SetActive(availabilityMask[i], currentUpgrade[i] == PlayerData::NOT_FITTED);
  }
}

// The form factor's missing slots are marked first, so a stored -1 is read for them.
void GarageManager::ReadUpgradeLevels(VehicleFormFactor formFactor) {
  if (auto* upgrades = GetComponent<UpgradeManager>()) {
    upgrades->carIdx = selectedCar;
    upgrades->AvailabilityCheck(formFactor);
  }
  for (std::size_t slot = 0; slot < currentUpgrade.size(); ++slot) {
    // The key is the slot's name followed by the vehicle's index, the same key BuyUpgrade writes.
    // A slot with nothing stored reads as 0, which means fitted with no step bought.
    currentUpgrade[slot] = PlayerPrefs::GetInt(std::string(UpgradeManager::kSlotKeys[slot]) + std::to_string(selectedCar), 0);
  }
}

void GarageManager::SetEngineSound(bool on) {
  if (!vehicle || !vehicle->body) return;
  if (AudioSource* engine = vehicle->body->GetComponent<AudioSource>()) engine->SetEnabled(on);
}

// --- the list ---

void GarageManager::BuildCarList() {
  // carButton and carLocks run in parallel, and a position in either is the vehicle's index. Both
  // are emptied first so that a rebuild does not shift them.
  carButton.clear();
  carLocks.clear();
  if (!ListCar) return;
  for (int i = 0; i < ListCar->Count(); ++i) {
    UIListItem* entry = ListCar->GetItem(i);
    carButton.emplace_back(entry);
    Transform* lock = entry->transform().Find("Lock");
    // An entry without a lock still adds an empty reference, which keeps the indices aligned.
    // IsCarLocked takes it as unlocked.
    carLocks.emplace_back(lock ? &lock->gameObject() : nullptr);
    SetEntryLook(entry->gameObject(), false);
    // Has to follow the carLocks entry above, because ShowPrice looks the lock up by this index.
    ShowPrice(i);
    SetScale(entry->gameObject(), kEntryScale);
    entry->AddValueChangedDelegate(*this, [this](UIControl& tapped) { ListCarHandler(tapped); });
  }
  ListCar->SetSelectedItem(selectedCar);
  if (UIListItem* selected = ListCar->SelectedItem()) {
    SetScale(selected->gameObject(), 1);
    SetEntryLook(selected->gameObject(), true);
  }
}

// Slot 0 is everyone's from the start; the rest follow the progress store.
void GarageManager::RefreshCarLocks() {
  for (std::size_t i = 0; i < carLocks.size(); ++i) {
    // A vehicle beyond the end of the progress store's list counts as not owned.
    const bool owned = i == 0 || (i < PlayerData::unlockedVehicle.size() && PlayerData::unlockedVehicle[i]);
    SetActive(carLocks[i], !owned);
    if (!owned) ShowPrice(static_cast<int>(i));
  }
}

// The index must already have an entry in carLocks. A Premium price leaves the label's text as it
// is and hides both icons; a Free one shows its amount, also without an icon.
void GarageManager::ShowPrice(int index) {
  const VehicleSpecs* specs = SpecsOf(index);
  const ObjectRef& lock = carLocks[static_cast<std::size_t>(index)];
  if (!specs || !lock) return;
  const PriceType kind = specs->price.priceType;
  if (Transform* amount = lock->transform().Find("LockAmount")) {
    if (auto* label = amount->gameObject().GetComponent<SpriteText>(); label && kind != PriceType::Premium) {
      label->text = std::to_string(PriceAmount(*specs));
    }
  }
  if (Transform* coin = lock->transform().Find("CoinIcon")) coin->gameObject().SetActive(kind == PriceType::Coins);
  if (Transform* gem = lock->transform().Find("DiamondIcon")) gem->gameObject().SetActive(kind == PriceType::Diamond);
}

// The lock icon's active flag is itself the state read here, so RefreshCarLocks and BuyCar change
// the answer by switching the icon. Outside the list, only index 0 counts as unlocked.
bool GarageManager::IsCarLocked(int index) const {
  if (index < 0 || index >= static_cast<int>(carLocks.size())) return index != 0;
  const ObjectRef& lock = carLocks[static_cast<std::size_t>(index)];
  return lock && lock->activeSelf();
}

// The first tap on an entry selects it, and a tap on the entry already selected opens its upgrades
// unless it is locked. While the upgrades are open, taps do nothing.
void GarageManager::ListCarHandler(UIControl& control) {
  if (phase == Phase::SelectUpgrade) return;
  PlayClickFx();
  const auto found = std::find_if(carButton.begin(), carButton.end(),
                                  [&](const Ref<UIButton>& entry) { return entry.get() == &control; });
  const int index = found == carButton.end() ? 0 : static_cast<int>(found - carButton.begin());
  if (index == selectedCar) {
    if (!IsCarLocked(index)) SetPhase(Phase::SelectUpgrade);
    return;
  }
  SelectCar(index);
}

void GarageManager::StepCarSelection(int step) {
  const int next = selectedCar + step;
  // The selection stops at both ends and does not wrap: a step of -1 from entry 0 does nothing and
  // plays no click.
  if (next < 0 || next >= static_cast<int>(carButton.size())) return;
  PlayClickFx();
  SelectCar(next);
}

void GarageManager::SelectCar(int index) {
  if (selectedCar >= 0 && selectedCar < static_cast<int>(carButton.size())) {
    if (UIButton* old = carButton[static_cast<std::size_t>(selectedCar)].get()) {
      // The old entry may still have its delayed grow and settle tweens waiting. Left running,
      // they would enlarge it again after it shrinks.
      Tween::Stop(&old->gameObject());
      Tween::ScaleTo(&old->gameObject(), {{"x", kEntryScale}, {"y", kEntryScale}, {"time", 0.3f}, {"easetype", "easeOutQuad"}});
      SetEntryLook(old->gameObject(), false);
    }
  }
  UIButton* entry = carButton[static_cast<std::size_t>(index)].get();
  if (entry) {
    // The three tweens follow one another: the old entry shrinks until 0.3 s, the new one grows
    // from 0.3 to 0.5 s and settles from 0.5 to 0.7 s. Changing one duration means moving the
    // later delays.
    Tween::ScaleTo(&entry->gameObject(),
                   {{"x", kSelectedGrow}, {"y", kSelectedGrow}, {"time", 0.2f}, {"delay", 0.3f}, {"easetype", "easeInQuad"}});
    Tween::ScaleTo(&entry->gameObject(), {{"x", 1.0f}, {"y", 1.0f}, {"time", 0.2f}, {"delay", 0.5f}, {"easetype", "easeOutQuad"}});
  }
  selectedCar = index;
  const VehicleSpecs* specs = SpecsOf(index);
  for (const Ref<SpriteText>& label : {selectedCarNameText, upgradeSelectedCarNameText}) {
    if (label && specs) label->text = specs->realVehicleName;
  }
  const bool locked = IsCarLocked(index);
  if (unlockBt) unlockBt->gameObject().SetActive(locked);
  SetNextTappable(!locked);
  if (entry) SetEntryLook(entry->gameObject(), true);
  if (ListCar) {
    ListCar->SetSelectedItem(index);
    ListCar->ScrollToItem(index, kSelectScrollSeconds, EaseType::EaseOutBack);
  }
  // Taken off the old vehicle before ShowNextCar destroys it; LoadCar attaches it to the next one.
  if (upgradePS) upgradePS->transform().SetParent(nullptr, false);
  ShowNextCar();
}

// The shown vehicle carries the scene's one player marker: the new one comes once the
// old one is gone at the end of this frame.
void GarageManager::ShowNextCar() {
  if (GameObject* old = currentCar.get()) Destroy(old);
  // Both references are cleared at once, so code running before the next load, such as
  // SetEngineSound or ApplyUpgradesToVehicle, finds no vehicle and returns.
  currentCar = nullptr;
  vehicle = nullptr;
  // Quick selections replace the waiting load, so only the last one runs, and LoadCar reads
  // selectedCar at that point.
  if (carLoad_) StopCoroutine(carLoad_);
  carLoad_ = StartCoroutine(LoadCarNextFrame());
}

Routine GarageManager::LoadCarNextFrame() {
  co_await NextFrame{};
  // Cleared before loading, so that a later ShowNextCar does not try to stop a routine that has
  // already run.
  carLoad_ = 0;
  LoadCar();
}

// --- buying ---

void GarageManager::OnBuyVehicle(int index) {
  // Only checks the balance and asks; a balance equal to the price is enough. BuyCar charges later
  // and goes by selectedCar, so the index given here has to be the selected vehicle.
  const VehicleSpecs* specs = SpecsOf(index);
  if (!specs) return;
  const int amount = PriceAmount(*specs);
  const PriceType kind = specs->price.priceType;
  if (kind == PriceType::Diamond && diamond < amount) {
    if (negativeFx) negativeFx->Play();
    return InsufficientFundDiamond();
  }
  if (kind == PriceType::Coins && cash < amount) {
    if (negativeFx) negativeFx->Play();
    return InsufficientFundCoin();
  }
  ConfirmBuyCar();
}

void GarageManager::ConfirmBuyCar() {
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToCarConfirmation();
}

// Balance, unlock flag and upgrade record reach the settings store in one commit: a
// crash keeps the vehicle with its price paid, or neither.
void GarageManager::BuyCar() {
  // The dialog closes before the checks below, so it goes away even when nothing can be bought.
  SetActive(dialogBox, false);
  onDialog = false;
  const VehicleSpecs* specs = SpecsOf(selectedCar);
  const auto slot = static_cast<std::size_t>(selectedCar);
  if (!specs || slot >= PlayerData::upgradeLevel.size() || slot >= carLocks.size()) return;
  const int amount = std::abs(PriceAmount(*specs));
  {
    // The braces set the extent of the commit: the balance, the unlock flag and the upgrade record
    // all have to be written inside them.
    const PlayerPrefs::Batch oneCommit;
    if (specs->price.priceType == PriceType::Diamond) AddDiamond(-amount, false);
    if (specs->price.priceType == PriceType::Coins) AddCash(-amount, false);
    PlayerData::SetUnlockedVehicle(selectedCar, true);
    const auto& stored = PlayerData::upgradeLevel[slot];
    // Levels already recorded for this vehicle are kept; only a vehicle without a record gets a
    // fresh one.
    const PlayerData::UpgradeLevels levels = stored ? *stored : PlayerData::UpgradeLevels{};
    PlayerData::UpdateUpgradeLevel(selectedCar, levels);
  }
  if (buyFx) buyFx->Play();
  PlayClickFx();
  // This also unlocks the entry for IsCarLocked, so the next tap on it opens the upgrades.
  SetActive(carLocks[slot], false);
  if (unlockBt) unlockBt->gameObject().SetActive(false);
  SetNextTappable(true);
  if (auto* services = UniversalGameServicesManager::Instance()) {
    services->IncrementAchievement(AchievementType::TheCollector, 1);
  }
}

void GarageManager::InsufficientFundCoin() {
  if (DialogueBox* box = OpenDialog(insufficientFund)) box->SwitchToInsufficientFundCoin();
}

void GarageManager::InsufficientFundDiamond() {
  if (DialogueBox* box = OpenDialog(insufficientFund)) box->SwitchToInsufficientFunDiamond();
}

// --- the coin exchange ---

void GarageManager::ShowBuyCash() {
  SetActive(insufficientFund, false);
  if (inAppController) inAppController->Show();
  // The exchange replaces the notice but still covers the showroom, so the flag keeps dragging and
  // the camera's spin off until CloseBuyCash.
  onDialog = true;
  PlayClickFx();
}

void GarageManager::CloseBuyCash() {
  if (inAppController) inAppController->Hide();
  onDialog = false;
  PlayClickFx();
}

void GarageManager::SubscribeExchange() {
  InAppListController* panel = inAppController.get();
  // The flag makes a second call harmless. With no panel it stays unset, so a later call can still
  // subscribe.
  if (!panel || exchangeSubscribed_) return;
  exchangeSubscribed_ = true;
  clickSubscription_ = panel->playClickFx.Subscribe(this, [this] { PlayClickFx(); });
  noticeSubscription_ = panel->onShowInsufficientDiamond.Subscribe(this, [this] { InsufficientFundDiamond(); });
  panel->onGetDiamonds = [this] { return GetDiamond(); };
}

// The handlers capture this manager, so they have to be removed while both it and the panel exist.
// The flag is reset, which allows SubscribeExchange to run again.
void GarageManager::UnsubscribeExchange() {
  InAppListController* panel = inAppController.get();
  if (!panel || !exchangeSubscribed_) return;
  exchangeSubscribed_ = false;
  panel->playClickFx.Unsubscribe(clickSubscription_);
  panel->onShowInsufficientDiamond.Unsubscribe(noticeSubscription_);
  panel->onGetDiamonds = nullptr;
}
