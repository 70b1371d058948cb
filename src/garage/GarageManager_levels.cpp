// Level and mode selection, and starting the race.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "controls/GuiCameraRescale.h"
#include "garage/DialogueBox.h"
#include "garage/GarageManager.h"
#include "garage/GarageObjects.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_registry.h"
#include "platform/settings.h"
#include "platform/tween.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "tutorial/TutorialProgress.h"


using namespace platform;
using garage::SetActive;

namespace {

constexpr float kLevelScrollSeconds = 0.6f;
constexpr float kLoadDelaySeconds = 0.05f;
constexpr float kLevelListMargin = 60;  // GUI units between a widened level list and the screen's edge

using RaceMode = GarageManager::RaceMode;

// A mode button's row: the race mode, the shared flags it sets (never clears) and
// whether it starts the race or opens the custom lobby.
struct ModeRow {
  std::string_view button;
  RaceMode mode;
  bool setsBattle, setsGhost;
  bool opensLobby;
};
constexpr std::array<ModeRow, 5> kModeRows{{
    {"ModeSingle", RaceMode::Single, false, false, false},
    {"ModeGhost", RaceMode::Ghost, true, true, false},
    {"ModeBattle", RaceMode::Battle, true, false, false},
    {"ModeMultiplayer", RaceMode::Multiplayer, false, false, false},
    {"ModePvp", RaceMode::Multiplayer, false, false, true},
}};

// Info button names by the description index they show.
constexpr std::array<std::string_view, 5> kInfoButtons = {"InfoSingle", "InfoGhost", "InfoBattle",
                                                          "InfoMultiplayer", "InfoPvp"};

// Multiplayer region number -> state of the region toggle; the table is its own inverse.
constexpr std::array<int, 6> kRegionStates = {0, 1, 2, 3, 5, 4};
constexpr int kUnknownRegionState = 4;


}  // namespace

// --- the level list ---

void GarageManager::BuildLevelList() {
  levelButton.clear();
  if (!ListLevels) return;
  levelListDesignWidth = ListLevels->viewableArea().x;
  FitLevelListToScreen();
  if (GuiCameraRescale* rescale = GuiCameraRescale::Instance()) {
    rescale->screenResized.Subscribe(this, [this] { FitLevelListToScreen(); });
  }
  for (int i = 0; i < ListLevels->Count(); ++i) {
    UIListItem* item = ListLevels->GetItem(i);
    levelButton.emplace_back(item);
    SetEntryLook(item->gameObject(), false);
    item->AddValueChangedDelegate(*this, [this](UIControl& control) { ListLevelHandler(control); });
  }
}

// A wide screen shows more levels at once; the list never grows past its entries, so
// it stays centred, nor past the screen, less a margin each side.
void GarageManager::FitLevelListToScreen() {
  if (!GUICamera || !ListLevels) return;
  const float screenWidth = GUICamera->orthographicSize * 2 * GUICamera->aspect();
  const float width = std::min(screenWidth - 2 * kLevelListMargin, ListLevels->contentLength());
  ListLevels->SetViewableArea({std::max(width, levelListDesignWidth), ListLevels->viewableArea().y});
}

void GarageManager::ListLevelHandler(UIControl& control) {
  if (phase == Phase::SelectMode) return;
  PlayClickFx();
  const auto found = std::find_if(levelButton.begin(), levelButton.end(),
                                  [&control](const Ref<UIButton>& button) { return button.get() == &control; });
  const int index = found == levelButton.end() ? 0 : static_cast<int>(found - levelButton.begin());
  if (index == selectedLevel) return SetPhase(Phase::SelectMode);
  if (selectedLevel >= 0 && selectedLevel < static_cast<int>(levelButton.size())) {
    if (const Ref<UIButton>& old = levelButton[static_cast<std::size_t>(selectedLevel)]) {
      Tween::ScaleTo(&old->gameObject(), {{"x", 1.0f}, {"y", 1.0f}, {"time", 0.2f}, {"delay", 0.0f}, {"easetype", "easeOutQuad"}});
    }
  }
  if (const Ref<UIButton>& tapped = levelButton[static_cast<std::size_t>(index)]) {
    GameObject* entry = &tapped->gameObject();
    Tween::ScaleTo(entry, {{"x", 1.3f}, {"y", 1.3f}, {"time", 0.3f}, {"delay", 0.15f}, {"easetype", "easeInQuad"}});
    Tween::ScaleTo(entry, {{"x", 1.2f}, {"y", 1.2f}, {"time", 0.2f}, {"delay", 0.45f}, {"easetype", "easeOutQuad"},
                           {"oncomplete", "Reposition"}, {"oncompletetarget", &gameObject()}});
  }
  selectedLevel = index;
  if (nextBt) {
    nextBt->gameObject().SetActive(true);
    nextBt->hitBoxEnabled = true;
    nextBt->Hide(false);
  }
  if (ListLevels) ListLevels->ScrollToItem(selectedLevel, kLevelScrollSeconds, EaseType::EaseInOutCubic);
  for (std::size_t i = 0; i < levelButton.size(); ++i) {
    if (levelButton[i]) SetEntryLook(levelButton[i]->gameObject(), static_cast<int>(i) == selectedLevel);
  }
}

void GarageManager::StepLevelSelection(int step) {
  const int next = selectedLevel + step;
  if (next < 0 || next >= static_cast<int>(levelButton.size()) || !levelButton[static_cast<std::size_t>(next)]) return;
  ListLevelHandler(*levelButton[static_cast<std::size_t>(next)]);
}

// Levels are never locked here, so nothing opens this; it stays as the dialog's way in.
void GarageManager::ConfirmUnlockLevel() {
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToLevelConfirmation();
}

// --- the mode panel ---

void GarageManager::PlayDelegate(UIControl& control) {
  const auto row = std::find_if(kModeRows.begin(), kModeRows.end(),
                                [&control](const ModeRow& r) { return r.button == control.name(); });
  if (row != kModeRows.end()) {
    raceMode = row->mode;
    if (row->setsBattle) Database::isBattle = true;
    if (row->setsGhost) Database::againstGhost = true;
    if (row->opensLobby) CustomizeRoom();
    else PlayGame();
  }
  if (raceMode != RaceMode::Multiplayer && playBt) playBt->SetControlState(UIButton::CONTROL_STATE::NORMAL);
  PlayClickFx();
}

void GarageManager::InfoDelegate(UIControl& control) {
  const auto name = std::find(kInfoButtons.begin(), kInfoButtons.end(), control.name());
  InfoMode(name == kInfoButtons.end() ? 0 : static_cast<int>(name - kInfoButtons.begin()));
}

void GarageManager::InfoMode(int descriptionIndex) {
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToInfo(descriptionIndex);
}

int GarageManager::RegionToToggle(int region) {
  return region >= 0 && region < static_cast<int>(kRegionStates.size()) ? kRegionStates[static_cast<std::size_t>(region)]
                                                                         : kUnknownRegionState;
}

int GarageManager::ToggleToRegion(int state) { return RegionToToggle(state); }

// --- starting the race ---

void GarageManager::PlayGame() {
  PlayerPrefs::SetInt("Car", selectedCar);
  PlayerPrefs::SetInt("Level", selectedLevel);
  PlayerData::SetCoins(cash);
  PlayerData::SetDiamonds(diamond);
  // The cloud key-value store is reached through the services manager while it exists.
  if (PlayerData::services.setCloudFloat) {
    PlayerData::services.setCloudFloat("coins", static_cast<float>(cash));
    PlayerData::services.setCloudFloat("diamonds", static_cast<float>(diamond));
  }
  Database::racemode = raceMode;
  ShowLoadingScreen();
  Invoke(std::string(kLoadLevel), kLoadDelaySeconds);
}

void GarageManager::ShowLoadingScreen() {
  SetActive(loadingScreen, true);
  if (selectedLevel < 0 || selectedLevel >= static_cast<int>(levelButton.size())) return;
  const auto level = static_cast<std::size_t>(selectedLevel);
  const Transform* icon = levelButton[level] ? levelButton[level]->transform().Find("LevelIcon") : nullptr;
  const auto* picture = icon ? icon->gameObject().GetComponent<SpriteRoot>() : nullptr;
  if (loadingPicture && picture) loadingPicture->SetTexture(picture->texture);
  if (loadingTitle && level < levelTitles.size()) loadingTitle->text = levelTitles[level];
}

void GarageManager::LoadLevel() {
  SceneRegistry& scenes = Engine::Current().scenes();
  if (goTuts && scenes.Exists(kTutorialScene)) {
    Database::racemode = RaceMode::Single;
    return SceneManager::LoadScene(kTutorialScene);
  }
  // A build without the tutorial's scene races the level and mode the player chose.
  if (goTuts) Debug::Log("GarageManager: no Tutorial scene; racing the chosen level");
  selectedLevel = PlayerPrefs::GetInt("Level", 0);
  const std::string scene = "World" + std::to_string(selectedLevel + 1);
  // A level that is not there leaves the player in the garage rather than behind the loading screen.
  if (!scenes.Exists(scene)) SetActive(loadingScreen, false);
  SceneManager::LoadScene(scene);
}

// --- the tutorial ---

void GarageManager::ReadTutorialChoice() { goTuts = tutorial_progress::IsFirstRace(); }

void GarageManager::PlayTutorial() {
  goTuts = true;
  CloseOption();
}

// --- the custom lobby ---

// The lobby's layout stands in for the mode buttons, their info buttons and the back button.
void GarageManager::ShowCustomRoom(bool shown) {
  SetActive(playBt, !shown);
  SetActive(backBt, !shown);
  SetActive(toggleRegion, !shown);
  for (const Ref<UIButton>& button : playButtons) SetActive(button, !shown);
  for (const Ref<UIButton>& button : infoButtons) SetActive(button, !shown);
  SetActive(customRoomUI, shown);
}

void GarageManager::CustomizeRoom() {
  PlayClickFx();
  raceMode = RaceMode::Multiplayer;
  roomName = Database::roomTemp;
  isCustomizeRoom = true;
  ShowCustomRoom(true);
  // The room name takes the keys: Space is a character there, not a press of the focused button.
  if (screenLayer) screenLayer->SetEnabled(false);
}

void GarageManager::CancelCustomize() {
  PlayClickFx();
  raceMode = RaceMode::Multiplayer;
  isCustomizeRoom = false;
  ShowCustomRoom(false);
  if (screenLayer) screenLayer->SetEnabled(phase == Phase::SelectMode);
}

void GarageManager::StartRoom() {
  if (!isCustomizeRoom) return;
  Database::roomTemp = roomName;
  PlayerPrefs::SetString("RoomTemp", roomName);
  raceMode = RaceMode::Multiplayer;
  PlayClickFx();
  PlayGame();
}
