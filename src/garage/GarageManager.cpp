/*
 * Runs the garage as four phases, walked in the order vehicle, upgrade, level, mode. Start loads
 * the balances and stored choices, builds the lists and wires the buttons before it enters the
 * first phase. After that, taps and keys both end in ButtonHandler or BackKey, which call
 * SetPhase, and the Show method of the new phase switches the panels and moves the shared back and
 * next buttons. Dialogs lie over the phases under the single onDialog flag and call back into this
 * object by operation name.
 */
#include "garage/GarageManager.h"

#include <algorithm>
#include <cmath>

#include "controls/GuiCameraRescale.h"
#include "controls/KeyBindings.h"
#include "garage/DialogueBox.h"
#include "garage/GarageObjects.h"
#include "platform/application.h"
#include "platform/gui_overlay.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/report.h"
#include "platform/screen_changes.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "vehicle/VehicleReference.h"

using namespace platform;
using garage::SetActive;

namespace {

constexpr float kCarListHeight = 160;     // GUI units
constexpr float kListScrollSeconds = 1.5f;
constexpr float kVehicleSettleSeconds = 1.5f;

const char* PhaseName(GarageManager::Phase phase) {
  using Phase = GarageManager::Phase;
  switch (phase) {
    case Phase::SelectVehicle: return "SelectVehicle";
    case Phase::SelectLevel: return "SelectLevel";
    case Phase::SelectUpgrade: return "SelectUpgrade";
    case Phase::SelectMode: return "SelectMode";
  }
  // Reached only if the value is none of the enumerators; the report then shows an empty name.
  return "";
}

const char* RaceModeName(GarageManager::RaceMode mode) {
  using RaceMode = GarageManager::RaceMode;
  switch (mode) {
    case RaceMode::Single: return "Single";
    case RaceMode::Ghost: return "Ghost";
    case RaceMode::Battle: return "Battle";
    case RaceMode::Multiplayer: return "Multiplayer";
  }
  return "";
}


// A missing component reads as scale 0, the same as a fully shrunk one. ShowSelectVehicle relies
// on this: its test for a scale above 0 also keeps it from dereferencing an absent back button.
template <class T>
float ScaleX(const platform::Ref<T>& component) {
  return component ? component->transform().localScale().x : 0;
}

template <class T>
void MoveToY(const platform::Ref<T>& component, float y) {
  if (!component) return;
  Tween::MoveTo(&component->gameObject(),
                {{"y", y}, {"time", 0.2f}, {"easetype", "easeOutQuad"}, {"islocal", true}});
}

template <class T>
void SetScale(const platform::Ref<T>& component, float scale) {
  if (component) component->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

// Dialog buttons hold operation names, not pointers, and AnswerDialogByBackKey calls by name too.
// An operation that a panel names must therefore be exposed here under exactly the same string.
GarageManager::GarageManager() {
  Expose(std::string(kCloseDialog), &GarageManager::CloseDialog);
  Expose(std::string(kOpenShop), &GarageManager::OpenShop);
  Expose(std::string(kGetCoin), &GarageManager::GetCoin);
  Expose(std::string(kShowOption), &GarageManager::ShowOption);
  Expose(std::string(kCloseOption), &GarageManager::CloseOption);
  Expose(std::string(kShowCredits), &GarageManager::ShowCredits);
  Expose(std::string(kCloseCredits), &GarageManager::CloseCredits);
  Expose(std::string(kShowAchievements), &GarageManager::ShowAchievements);
  Expose(std::string(kShowLeaderboards), &GarageManager::ShowLeaderboards);
  Expose(std::string(kConfirmReset), &GarageManager::ConfirmReset);
  Expose(std::string(kResetData), &GarageManager::ResetData);
  Expose(std::string(kResetSeq1), &GarageManager::ResetSeq1);
  Expose(std::string(kResetSeq2), &GarageManager::ResetSeq2);
  Expose(std::string(kShowSavedGamesUI), &GarageManager::ShowSavedGamesUI);
  Expose(std::string(kConfirmUploadCloud), &GarageManager::ConfirmUploadCloud);
  Expose(std::string(kUploadGhost), &GarageManager::UploadGhost);
  Expose(std::string(kGoToFacebook), &GarageManager::GoToFacebook);
  Expose(std::string(kBuyCar), &GarageManager::BuyCar);
  Expose(std::string(kShowBuyCash), &GarageManager::ShowBuyCash);
  Expose(std::string(kBuyUpgrade), &GarageManager::BuyUpgrade);
  Expose(std::string(kLoadLevel), &GarageManager::LoadLevel);
  Expose(std::string(kAddCoinsAndClose), &GarageManager::AddCoinsAndClose);
  Expose(std::string(kSuccessfulAds), &GarageManager::SuccessfulAds);
  Expose(std::string(kEnableCoinMultiplier), &GarageManager::EnableCoinMultiplier);
  Expose(std::string(kWatchOffer), &GarageManager::WatchOffer);
  Expose(std::string(kShowStats), &GarageManager::ShowStats);
  Expose(std::string(kPlayTutorial), &GarageManager::PlayTutorial);
  // Counts constructed garage objects, paired with the destructor, so that Exists can answer
  // without a scene search when there are none.
  ++alive_;
}

GarageManager::~GarageManager() { --alive_; }

bool GarageManager::Exists() {
  if (exists()) return true;
  // The tests run from cheap to costly and stop at the first failure, so the scene is searched
  // only when an object has been constructed and an engine is current.
  if (alive_ == 0 || !Engine::HasCurrent() || !FindObjectOfType<GarageManager>()) return false;
  return instance() != nullptr;
}

// --- creation and first frame ---

void GarageManager::Awake() {
  Engine::Current().Get<ScreenChanges>().HoldStillUnlessNoted(*this);
  auto& reports = Engine::Current().Get<Reports>();
  // The lambdas read the members when they are called, so a report gives the value at that moment
  // and not the one at Awake.
  reports.Register("garage.phase", this, [this] { return PhaseName(phase); });
  reports.Register("garage.cash", this, [this] { return cash; });
  reports.Register("garage.diamond", this, [this] { return diamond; });
  reports.Register("garage.selectedCar", this, [this] { return selectedCar; });
  reports.Register("garage.selectedLevel", this, [this] { return selectedLevel; });
  reports.Register("garage.raceMode", this, [this] { return RaceModeName(raceMode); });
  reports.Register("garage.onDialog", this, [this] { return onDialog; });
}

void GarageManager::OnEnable() { SubscribeExchange(); }

void GarageManager::OnDisable() { UnsubscribeExchange(); }

void GarageManager::OnDestroy() {
  // The listener is added in Start, so an object destroyed before its Start has none to remove;
  // the flag tells the two cases apart.
  if (pointerListening_) UIManager::instance().RemovePointerListener(pointerListener_);
  pointerListening_ = false;
}

void GarageManager::Start() {
  // Must come before the balances are read below, since those come from PlayerData. If the data is
  // already loaded it is not read again.
  if (!Database::dataLoaded) PlayerData::LoadLocalData();
  CreateUiSounds();
  SetActive(dialogBox, false);
  if (!VehicleReference::Instance()) Debug::LogError("GarageManager: no vehicle registry in the scene");
  cash = PlayerData::GetCoins();
  diamond = PlayerData::GetDiamonds();
  ShowBalances();
  ReadStoredChoices();
  ReadTutorialChoice();
  ReadSoundSettings();
  HideOverlays();
  pointerListener_ = UIManager::instance().AddPointerListener(*this, [this](const POINTER_INFO& p) { OnPointer(p); });
  pointerListening_ = true;
  LoadCar();
  BuildCarList();
  // FitToScreen scrolls to selectedCar only if the list has that entry, so it follows
  // BuildCarList, and both follow ReadStoredChoices, which puts the index in range.
  FitToScreen();
  if (GuiCameraRescale* rescale = GuiCameraRescale::Instance()) rescale->screenResized.Subscribe(this, [this] { FitToScreen(); });
  // The unlock button is the first child of the next button. It has to be found before
  // WireButtons, which would otherwise have no button to attach the handler to.
  if (nextBt && nextBt->transform().childCount() > 0) {
    unlockBt = nextBt->transform().GetChild(0)->gameObject().GetComponent<UIButton>();
  }
  BuildLevelList();
  SetActive(insufficientFund, false);
  SetScale(playBt, 0);
  // Scale 0 is how the back button is hidden at first; ShowSelectUpgrade looks for exactly this
  // value to decide whether to pop it in.
  SetScale(backBt, 0);
  if (playBt) {
    const Vec3 at = playBt->transform().localPosition();
    playBt->transform().SetLocalPosition({at.x, navigation.playHiddenY, at.z});
  }
  WireButtons();
  RefreshCarLocks();
  SetActive(unlockBt, IsCarLocked(selectedCar));
  raceMode = RaceMode::Single;
  if (Database::isReturned) {
    // The flag is cleared only after SetPhase, because ShowSelectMode reads it to pop in the back
    // button that was scaled to 0 above. Cleared earlier, the player would come back to a mode
    // panel with no visible back button.
    SetPhase(Phase::SelectMode);
    Database::isReturned = false;
  } else {
    SetPhase(Phase::SelectVehicle);
  }
  SubmitAssets();
  DayCheck();
}

// The vehicle row spans the visible GUI, whatever the screen's shape (narrower than 3:2
// the GUI camera shows more than 768 units in height). On screens narrower than 16:9 the
// showroom camera widens its view to keep the width it has at 16:9, so the vehicle stays
// clear of the panels at the sides.
void GarageManager::FitToScreen() {
  // The height is held to at least 1 so that a window without height does not divide by zero.
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  if (ListCar && GUICamera) {
    // The orthographic size is half the visible height: at 384 and an aspect of 1.5 the row
    // becomes 384 * 2 * 1.5 = 1152 units wide.
    ListCar->SetViewableArea({GUICamera->orthographicSize * 2 * aspect, kCarListHeight});
    if (selectedCar < ListCar->Count()) ListCar->ScrollToItem(selectedCar, 0, EaseType::Linear);
  }
  if (!showroomCamera) return;
  constexpr float kWidestAspect = 16.0f / 9.0f;
  // The horizontal half-angle's tangent is the vertical one times the aspect, so dividing by the
  // aspect keeps the width. At 4:3 the factor is 1.333, and a field of 60 degrees becomes about
  // 75.2. At 16:9 or wider the factor stays 1. The sum starts from showroomFieldOfView, not the
  // camera's current value, so repeated resizes do not add up.
  const float halfTan = std::tan(showroomFieldOfView * mathf::kDeg2Rad / 2) * std::max(1.0f, kWidestAspect / aspect);
  showroomCamera->fieldOfView = 2 * std::atan(halfTan) * mathf::kRad2Deg;
}

void GarageManager::CreateUiSounds() {
  if (!uiSound) return;
  // Pairs a clip member with the source member that plays it, as pointers to members, so one loop
  // can create all the sources. A new sound needs its two members and one row in the table.
  struct Sound {
    platform::AudioClipRef GarageManager::*clip;
    Ref<AudioSource> GarageManager::*source;
  };
  static constexpr Sound kSounds[] = {
      {&GarageManager::clickClip, &GarageManager::clickFx},         {&GarageManager::buyClip, &GarageManager::buyFx},
      {&GarageManager::upgradeClip, &GarageManager::upgradeFx},     {&GarageManager::negativeClip, &GarageManager::negativeFx},
      {&GarageManager::duutClip, &GarageManager::duutFx},           {&GarageManager::successClip, &GarageManager::successFx},
      {&GarageManager::sparklingClip, &GarageManager::sparklingFx},
  };
  // Emptied first, so that sfxs holds just the sources made by this call.
  sfxs.clear();
  for (const Sound& sound : kSounds) {
    auto* source = uiSound->AddComponent<AudioSource>();
    source->clip = this->*sound.clip;
    source->playOnAwake = false;
    this->*sound.source = source;
    sfxs.emplace_back(source);
  }
}

void GarageManager::ReadStoredChoices() {
  const int vehicles = VehicleReference::Instance() ? static_cast<int>(VehicleReference::Instance()->vehicleSpecs.size()) : 0;
  selectedCar = PlayerPrefs::GetInt("Car", 0);
  // With 6 vehicles a stored 6 or -1 falls back to 0. Only the member is corrected here; the
  // stored preference is left alone.
  if (selectedCar < 0 || selectedCar >= vehicles) {
    Debug::Log("GarageManager: stored vehicle " + std::to_string(selectedCar) + " does not exist; showing vehicle 0");
    selectedCar = 0;
  }
  selectedLevel = PlayerPrefs::GetInt("Level", 0);
  // Above 4 is the stored value the game itself corrects; below 0 could only come from a
  // damaged store, and gets the same treatment.
  if (selectedLevel < 0 || selectedLevel >= kLevelCount) {
    Debug::Log("GarageManager: stored level " + std::to_string(selectedLevel) + " does not exist; choosing level 0");
    selectedLevel = 0;
  }
  const VehicleReference* registry = VehicleReference::Instance();
  // Without a registry, vehicles is 0 and selectedCar has still become 0, so this comparison is
  // what keeps the null registry from being dereferenced. The name is then empty.
  const std::string name = selectedCar < vehicles ? registry->vehicleSpecs[static_cast<std::size_t>(selectedCar)].realVehicleName : "";
  if (selectedCarNameText) selectedCarNameText->text = name;
  if (upgradeSelectedCarNameText) upgradeSelectedCarNameText->text = name;
}

void GarageManager::HideOverlays() {
  SetActive(buyCashBox, false);
  SetActive(credits, false);
  SetActive(optionScreen, false);
  SetActive(loadingScreen, false);
  roomName = Database::roomTemp;
  for (const ObjectRef& mask : availabilityMask) SetActive(mask, false);
}

void GarageManager::WireButtons() {
  const auto nav = [this](UIControl& control) { ButtonHandler(control); };
  // These three share one handler, which tells them apart by comparing addresses.
  for (const Ref<UIButton>& button : {backBt, nextBt, unlockBt}) {
    if (button) button->AddValueChangedDelegate(*this, nav);
  }
  for (const Ref<UIButton>& button : upgradeButtons) {
    if (button) button->AddValueChangedDelegate(*this, [this](UIControl& c) { UpgradeHandler(c); });
  }
  for (const Ref<UIButton>& button : playButtons) {
    if (button) button->AddValueChangedDelegate(*this, [this](UIControl& c) { PlayDelegate(c); });
  }
}

void GarageManager::ShowBalances() {
  if (cashText) cashText->text = std::to_string(cash);
  if (diamondText) diamondText->text = std::to_string(diamond);
}

// --- balances ---

void GarageManager::AddCash(int value, bool sound) {
  // The new total is stored, not the change: 500 in hand plus 200 writes 700. The member must
  // therefore already hold the stored balance, which Start sees to.
  cash += value;
  ShowBalances();
  PlayerData::SetCoins(cash);
  if (sound && successFx) successFx->Play();
}

void GarageManager::AddDiamond(int value, bool sound) {
  // Works like AddCash on the other balance, with the same success sound.
  diamond += value;
  ShowBalances();
  PlayerData::SetDiamonds(diamond);
  if (sound && successFx) successFx->Play();
}

// --- phases ---

void GarageManager::SetPhase(Phase next) {
  // Set before the Show method runs, so code reached from there already sees the new phase.
  phase = next;
  switch (next) {
    case Phase::SelectVehicle: ShowSelectVehicle(); break;
    case Phase::SelectLevel: ShowSelectLevel(); break;
    case Phase::SelectUpgrade: ShowSelectUpgrade(); break;
    case Phase::SelectMode: ShowSelectMode(); break;
  }
  // The keys walk the buttons of the panel phases; in the list phases Left and Right
  // move the list's selection instead (ReadKeys).
  if (screenLayer) {
    const bool panelPhase = phase == Phase::SelectUpgrade || phase == Phase::SelectMode;
    screenLayer->SetEnabled(panelPhase);
  }
}

void GarageManager::ShowTopButtons(bool show) {
  SetActive(optionsBt, show);
  SetActive(leaderboardBt, show);
  SetActive(achievementBt, show);
}

// The next button is hidden and made untappable rather than deactivated, because the unlock button
// is its child and would disappear with an inactive parent.
void GarageManager::SetNextTappable(bool tappable) {
  if (!nextBt) return;
  nextBt->hitBoxEnabled = tappable;
  nextBt->Hide(!tappable);
  // Its caption goes with it; the unlock button below it shows on its own.
  for (Transform* child : nextBt->transform().children()) {
    if (auto* caption = child->gameObject().GetComponent<SpriteText>()) caption->Hide(!tappable);
  }
}

void GarageManager::ShowSelectVehicle() {
  ShowTopButtons(true);
  SetActive(ListCar, true);
  SetActive(vehicleStatsFrame, true);
  SetActive(selectedCarNameText, true);
  SetActive(ListLevels, false);
  SetActive(UpgradeUI, false);
  SetActive(ModeUI, false);
  SetActive(infoBt, false);
  // On the first entry the back button is still at scale 0, so there is nothing to slide away; the
  // tweens run only when coming back from a later phase.
  if (ScaleX(backBt) > 0) {
    MoveToY(backBt, navigation.backHiddenY);
    Tween::ScaleTo(&backBt->gameObject(), {{"x", 0.0f}, {"y", 0.0f}, {"time", 0.2f}, {"easetype", "easeInSine"}});
  }
  if (ListCar && selectedCar < ListCar->Count()) ListCar->ScrollToItem(selectedCar, kListScrollSeconds, EaseType::Spring);
  MoveToY(nextBt, navigation.nextY);
  // Ownership may have changed since the last visit, so the locks are worked out again. A locked
  // vehicle shows Unlock and hides Next; an owned one does the reverse.
  RefreshCarLocks();
  const bool locked = IsCarLocked(selectedCar);
  SetActive(unlockBt, locked);
  SetNextTappable(!locked);
}

void GarageManager::ShowSelectLevel() {
  ShowTopButtons(false);
  SetActive(ListCar, false);
  SetActive(vehicleStatsFrame, false);
  SetActive(selectedCarNameText, false);
  SetActive(UpgradeUI, false);
  SetActive(ModeUI, false);
  SetActive(ListLevels, true);
  SetNextTappable(true);
  // All entries return to normal size before the selected one grows to 1.2 below; otherwise an
  // earlier choice would stay enlarged beside the new one.
  for (const Ref<UIButton>& button : levelButton) SetScale(button, 1);
  if (ListLevels) {
    ListLevels->PositionItems();
    if (selectedLevel < ListLevels->Count()) ListLevels->ScrollToItem(selectedLevel, kListScrollSeconds, EaseType::Spring);
  }
  // The selected level is checked against the buttons that exist, since the level count that
  // bounded it in ReadStoredChoices says nothing about the length of this vector.
  if (selectedLevel < static_cast<int>(levelButton.size())) {
    if (const Ref<UIButton>& selected = levelButton[static_cast<std::size_t>(selectedLevel)]) {
      SetEntryLook(selected->gameObject(), true);
      SetScale(selected, 1.2f);
    }
  }
  if (ListLevels && selectedLevel < ListLevels->Count()) ListLevels->SetSelectedItem(selectedLevel);
  SetActive(backBt, true);
  // ShowSelectMode shrinks the next button to 0, so it pops in when the player steps back from
  // there. Coming from the upgrades it is normally at full size and is left alone.
  if (nextBt && ScaleX(nextBt) < 1) PopButton(&nextBt->gameObject());
  MoveToY(backBt, navigation.levelY);
  MoveToY(nextBt, navigation.levelY);
}

void GarageManager::ShowSelectUpgrade() {
  if (IsCarLocked(selectedCar)) return;
  ShowTopButtons(false);
  SetActive(ListLevels, false);
  SetActive(ListCar, false);
  SetActive(vehicleStatsFrame, false);
  SetActive(selectedCarNameText, false);
  SetActive(ModeUI, false);
  SetActive(UpgradeUI, true);
  SetActive(unlockBt, false);
  SetNextTappable(true);
  if (vehicle) ApplyUpgradesToVehicle();
  UpdateUpgrade();
  if (backBt) {
    const Vec3 at = backBt->transform().localPosition();
    // Placed at the start height first, so the slide begins there wherever the previous phase left
    // the button.
    backBt->transform().SetLocalPosition({at.x, navigation.upgradeStartY, at.z});
    MoveToY(backBt, navigation.nextY);
  }
  MoveToY(nextBt, navigation.nextY);
  // Pops in only from fully shrunk, as on the first pass from the vehicle choice; coming back from
  // the levels, the button is already visible.
  if (backBt && ScaleX(backBt) == 0) PopButton(&backBt->gameObject());
  if (screenLayer) screenLayer->firstFocus = nextBt;
}

void GarageManager::ShowSelectMode() {
  ShowTopButtons(false);
  SetActive(ListLevels, false);
  SetActive(ListCar, false);
  SetActive(vehicleStatsFrame, false);
  SetActive(selectedCarNameText, false);
  SetActive(UpgradeUI, false);
  SetActive(ModeUI, true);
  SetScale(playBt, 0);
  // The next button has no part in this phase; ShowSelectLevel brings it back by testing for a
  // scale below 1.
  SetScale(nextBt, 0);
  MoveToY(backBt, navigation.modeBackY);
  if (Database::isReturned && backBt) PopButton(&backBt->gameObject());
  if (screenLayer && !playButtons.empty()) screenLayer->firstFocus = playButtons.front();
}

// Grows the button to 1.3, then settles it at 1, in 0.37 seconds altogether. The second tween's
// delay equals the first one's duration, so the two have to be changed together or they will
// overlap or leave a gap.
void GarageManager::PopButton(GameObject* button) {
  if (!button) return;
  Tween::ScaleTo(button, {{"x", 1.3f}, {"y", 1.3f}, {"time", 0.25f}, {"easetype", "easeInSine"}});
  Tween::ScaleTo(button, {{"x", 1.0f}, {"y", 1.0f}, {"time", 0.12f}, {"delay", 0.25f}, {"easetype", "easeOutSine"}});
}

// Only red, green and blue are replaced; each part keeps its own alpha, so translucent parts stay
// translucent. Inactive children are included, so a part switched on later already has the right
// look.
void GarageManager::SetEntryLook(GameObject& entry, bool bright) const {
  const Color look = bright ? shaderTerang : shaderGelap;
  for (SpriteRoot* sprite : entry.GetComponentsInChildren<SpriteRoot>(true)) {
    sprite->color = Color{look.r, look.g, look.b, sprite->color.a};
  }
  for (Renderer* renderer : entry.GetComponentsInChildren<Renderer>(true)) {
    const Color now = renderer->tint();
    renderer->SetTint(Color{look.r, look.g, look.b, now.a});
  }
}

// --- navigation ---

void GarageManager::ButtonHandler(UIControl& control) {
  // Back undoes one step of the walk. In the vehicle phase it matches no branch and just plays the
  // click.
  if (&control == backBt.get()) {
    if (phase == Phase::SelectLevel) SetPhase(Phase::SelectUpgrade);
    else if (phase == Phase::SelectUpgrade) SetPhase(Phase::SelectVehicle);
    else if (phase == Phase::SelectMode) SetPhase(Phase::SelectLevel);
  } else if (&control == nextBt.get()) {
    if (phase == Phase::SelectVehicle) {
      // Still needed although Next is hidden for a locked vehicle: ReadKeys sends Return here when
      // there is no unlock button.
      if (!IsCarLocked(selectedCar)) {
        SetActive(ListCar, false);
        SetPhase(Phase::SelectUpgrade);
      }
    } else if (phase == Phase::SelectUpgrade) {
      SetPhase(Phase::SelectLevel);
    } else if (phase == Phase::SelectLevel) {
      SetActive(ListLevels, false);
      SetPhase(Phase::SelectMode);
    } else {
      // Only the mode phase is left at this point, so Next starts the game.
      PlayGame();
    }
  } else if (&control == unlockBt.get()) {
    if (phase == Phase::SelectVehicle) OnBuyVehicle(selectedCar);
  }
  PlayClickFx();
}

void GarageManager::PlayClickFx() {
  if (clickFx) clickFx->Play();
}

// Closes both panels, whichever is open, because onDialog does not say which one set it.
void GarageManager::CloseDialog() {
  PlayClickFx();
  SetActive(dialogBox, false);
  SetActive(insufficientFund, false);
  onDialog = false;
}

// Only the general dialog is asked for its action; for the daily bonus that is AddCoinsAndClose,
// so the back key does not lose the coins. When the insufficient-funds notice is showing instead,
// the general dialog is inactive and the key simply closes the notice.
void GarageManager::AnswerDialogByBackKey() {
  const DialogueBox* box = dialogBox && dialogBox->activeSelf() ? dialogBox->GetComponent<DialogueBox>() : nullptr;
  if (!box) return CloseDialog();
  CallOperation(box->backKeyAction());
}

// The panel is shown before its text is chosen, so the caller should pick a variant on the
// returned box straight away. The result is null without a panel, or when the panel has no
// DialogueBox, and must be tested.
DialogueBox* GarageManager::OpenDialog(const ObjectRef& panel) {
  if (!panel) return nullptr;
  panel->SetActive(true);
  onDialog = true;
  return panel->GetComponent<DialogueBox>();
}

void GarageManager::OpenShop() { CloseDialog(); }

void GarageManager::GetCoin() {
  CloseDialog();
  PlayClickFx();
}

// One press closes one thing. The screens and dialogs lying over the garage are tried first, and
// the phase steps back only when none of them is open, so the order of these tests decides what
// the player sees close.
void GarageManager::BackKey() {
  PlayClickFx();
  if (statsScreen && statsScreen->activeSelf()) return SetActive(statsScreen, false);
  if (optionScreen && optionScreen->activeSelf()) return CloseOption();
  if (onCredits) return CloseCredits();
  if (buyCashBox && buyCashBox->activeSelf()) return CloseBuyCash();
  if (onDialog) return AnswerDialogByBackKey();
  if (phase == Phase::SelectUpgrade) return SetPhase(Phase::SelectVehicle);
  if (phase == Phase::SelectLevel) return SetPhase(Phase::SelectUpgrade);
  if (phase == Phase::SelectVehicle) {
    Debug::Log("GarageManager: back key in the vehicle choice; quitting");
    return Application::Quit();
  }
  // Only the mode phase gets this far. An open custom room is cancelled first, and the next press
  // goes back to the levels.
  if (isCustomizeRoom) return CancelCustomize();
  SetPhase(Phase::SelectLevel);
}

// --- every frame ---

void GarageManager::Update() {
  ReadKeys();
  TapSceneObjects();
  SpinCamera();
  NoteSettlingVehicle();
}

// A new vehicle, or new parts on it, move it on the turntable for a while, and the
// upgrade sparkle flies; nothing else tells the pacer so.
void GarageManager::NoteSettlingVehicle() {
  // Each change of vehicle or upgrades restarts the timer: a change at 10.0 seconds keeps noting
  // screen changes until 11.5. Both remembered values are updated together, so one change counts
  // once.
  if (currentCar.get() != settlingCar_.get() || currentUpgrade != settlingUpgrades_) {
    settlingCar_ = currentCar;
    settlingUpgrades_ = currentUpgrade;
    settledAt_ = Time::time() + kVehicleSettleSeconds;
  }
  // A stopped emitter may still have particles in flight, so their count is checked as well as
  // whether it is playing.
  const bool sparkling = upgradePS && (upgradePS->isPlaying() || upgradePS->particleCount() > 0);
  if (Time::time() < settledAt_ || sparkling) ScreenChanges::Note();
}

void GarageManager::ReadKeys() {
  // An alert or a services view over the garage answers the back key itself.
  const bool overlayUp = platform::overlay::Showing();
  // While an options row waits for a key, the back key belongs to that choice, which reads it
  // later in LateUpdate. Without the ChoosingKey test the same press would also close the options
  // screen.
  if (KeyBindings::Pressed(BoundControl::Back) && !KeyBindings::ChoosingKey() && !overlayUp) BackKey();
  // The panels' own keys (focus, Return on the focused button) are the GUI manager's.
  if (UIManager::instance().KeysNavigate()) return;
  const bool listPhase = phase == Phase::SelectVehicle || phase == Phase::SelectLevel;
  if (!listPhase || onDialog || onCredits) return;
  // Counts the press, not the hold, so one press moves one entry. If both arrows go down in the
  // same frame, Right wins.
  const int step = Input::GetKeyDown(KeyCode::RightArrow) ? 1 : Input::GetKeyDown(KeyCode::LeftArrow) ? -1 : 0;
  if (step != 0) phase == Phase::SelectVehicle ? StepCarSelection(step) : StepLevelSelection(step);
  if (Input::GetKeyDown(KeyCode::Return) && nextBt) {
    // Return does what the visible button would do: it starts the purchase of a locked vehicle and
    // otherwise moves on.
    if (phase == Phase::SelectVehicle && IsCarLocked(selectedCar) && unlockBt) {
      ButtonHandler(*unlockBt);
    } else {
      ButtonHandler(*nextBt);
    }
  }
}

void GarageManager::TapSceneObjects() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // Presses the GUI took (a panel, a dialog's shade) never reach the scene behind it.
  std::vector<Vec3> points;
  // Swapping empties the queue before anything is handled, so a press is used once, and one added
  // during the loop waits for the next call.
  points.swap(scenePresses_);
  for (const Vec3& point : points) {
    // Two points under the same screen position, one unit apart in depth, give the ray's
    // direction.
    const Vec3 near = camera->ScreenToWorldPoint({point.x, point.y, camera->nearClipPlane});
    const Vec3 far = camera->ScreenToWorldPoint({point.x, point.y, camera->nearClipPlane + 1});
    RaycastHit hit;
    if (!Physics::Raycast(near, (far - near).normalized(), hit) || !hit.collider) continue;
    GameObject& object = hit.collider->gameObject();
    // Objects are recognised by their scene names, so renaming either one there makes it stop
    // responding to taps.
    if (object.name() == "GiftBox") {
      // The message goes to the root of the hierarchy because the collider that was hit may sit on
      // a child of the object that handles it.
      object.transform().root().gameObject().SendMessage("OpenGift");
      if (sparklingFx) sparklingFx->Play();
    } else if (object.name() == "BackdropStats") {
      SetActive(statsScreen, false);
    }
  }
}
