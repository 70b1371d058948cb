/*
 * Control comes in three ways: the back key polled in Update, operations invoked by the names
 * exposed in the constructor, and the calls that show, enable and scale the pause button. Pause
 * and Resume mirror each other over time scale, HUD, dimmer and panel. Time scale is global, so
 * Resume, Retry and Quit each set it back to 1. The recovery actions move the whole vehicle
 * through vehicle_recovery, with LiftBack shared by Respawn and the pause button in its respawn
 * mode.
 */
#include "controls/PauseButtonController.h"

#include <string>

#include "controls/KeyBindings.h"
#include "controls/VehicleRecovery.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

PauseButtonController::PauseButtonController() {
  // The panel's buttons find these operations by string, so a renamed constant must be matched in
  // the content that invokes it.
  Expose(std::string(kOnPauseButton), &PauseButtonController::OnPauseButton);
  Expose(std::string(kResume), &PauseButtonController::Resume);
  Expose(std::string(kRetry), &PauseButtonController::Retry);
  Expose(std::string(kQuit), &PauseButtonController::Quit);
  Expose(std::string(kShowDialog), &PauseButtonController::ShowDialog);
  Expose(std::string(kHideDialog), &PauseButtonController::HideDialog);
  Expose(std::string(kCloseDialog), &PauseButtonController::CloseDialog);
  Expose(std::string(kUnstuck), &PauseButtonController::Unstuck);
  Expose(std::string(kRespawn), &PauseButtonController::Respawn);
}

void PauseButtonController::Awake() { screenRepos = GetComponent<GuiScreenReposition>(); }

void PauseButtonController::Start() {
  if (pauseButton) {
    // These full-size values are the base for Resize, which scales them and not the current ones,
    // so repeated calls do not compound.
    maxWidth = pauseButton->width;
    maxHeight = pauseButton->height;
    maxLocalPosPause = pauseButton->transform().localPosition();
  }
  if (screenRepos) maxScreenReposition = screenRepos->screenRelativePosition;
  if (blackScreen) blackScreen->SetActive(true);
}

void PauseButtonController::Update() {
  if (KeyBindings::Pressed(BoundControl::Back)) OnBackKey();
}

void PauseButtonController::OnBackKey() {
  // Dialogs are tested before the panel, so one key press closes one layer: the first hides the
  // dialog, the next resumes.
  if (IsShowing(dialogBox) || IsShowing(disconnectDialogBox)) {
    HideDialog();
  } else if (IsShowing(pauseParent)) {
    Resume();
  } else if (Database::racemode == GarageManager::RaceMode::Multiplayer) {
    Debug::Log("MULTIPLAYER : DISABLED PAUSE");
  } else {
    const GameManager* race = GameManager::instance();
    // Only finished and dead together block the key; a race with just one of the two flags set
    // still reaches OnPauseButton.
    if (!race || !(race->isFinish && race->isDead)) OnPauseButton();
  }
}

// --- the panel's operations ---

void PauseButtonController::OnPauseButton() {
  // The back key also arrives here, so in respawn mode it lifts the vehicle instead of pausing.
  // The child count is checked because GetChild(0) needs a child to return.
  if (asRespawn) {
    const GameManager* race = GameManager::instance();
    if (race && race->player && race->player->transform().childCount() > 0) {
      LiftBack(&race->player->transform().GetChild(0)->gameObject());
    }
  } else {
    Pause();
  }
  PlayClick();
}

void PauseButtonController::Pause() {
  Time::SetTimeScale(0);
  if (GameManager* race = GameManager::instance()) race->HideGui();
  FadeBlackScreen(kDimAlpha, kDimSeconds);
  if (pauseParent) pauseParent->SetActive(true);
}

void PauseButtonController::Resume() {
  Time::SetTimeScale(1);
  if (GameManager* race = GameManager::instance()) race->ShowGui();
  FadeBlackScreen(0, kUndimSeconds);
  if (pauseParent) pauseParent->SetActive(false);
  PlayClick();
}

void PauseButtonController::Retry() {
  if (GameManager* race = GameManager::instance()) race->ShowLoading();
  // Game time must run again before the reload, or the new scene would begin with the scale of 0
  // left by Pause.
  Time::SetTimeScale(1);
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
  PlayClick();
}

void PauseButtonController::Quit() {
  Time::SetTimeScale(1);
  // Set before GotoMain, so the flag is already in place when the main scene is requested.
  Database::isReturned = true;
  PlayClick();
  if (GameManager* race = GameManager::instance()) race->GotoMain();
}

void PauseButtonController::ShowDialog() {
  if (dialogBox) dialogBox->SetActive(true);
  PlayClick();
}

// Hides the confirmation dialog alone, with no click sound and no effect on the disconnect dialog
// or on game time.
void PauseButtonController::CloseDialog() {
  if (dialogBox) dialogBox->SetActive(false);
}

void PauseButtonController::HideDialog() {
  if (dialogBox) dialogBox->SetActive(false);
  // Dismissing the disconnect dialog also resumes the race, whereas dismissing the confirmation
  // dialog leaves the pause panel as it was.
  if (IsShowing(disconnectDialogBox)) {
    Time::SetTimeScale(1);
    disconnectDialogBox->SetActive(false);
    Resume();
  }
  PlayClick();
}

void PauseButtonController::Unstuck() {
  Resume();
  Debug::Log("UNSTUCK");
  const GameManager* race = GameManager::instance();
  // A small lift that keeps heading, tilt and velocity, unlike LiftBack, which stops and rights
  // the vehicle first.
  if (race && race->player) vehicle_recovery::MoveAssembly(*race->player, {0, kUnstuckLift, 0});
}

void PauseButtonController::Respawn() {
  const GameManager* race = GameManager::instance();
  if (!race || !race->player) return;
  if (Transform* body = race->player->transform().Find("body")) LiftBack(&body->gameObject());
}

void PauseButtonController::LiftBack(GameObject* part) {
  const GameManager* race = GameManager::instance();
  if (!part || !race || !race->player) return;
  GameObject& vehicle = *race->player;
  // Momentum is removed first, so the vehicle falls straight from its new place. Upright then
  // turns everything about this part, which leaves the part's own position unchanged for the
  // height calculation below.
  vehicle_recovery::StopBodies(vehicle);
  vehicle_recovery::Upright(vehicle, part->transform());
  const Vec3 at = part->transform().position();
  const float height = vehicle_recovery::DropHeight(at, kRespawnHeight, kRespawnClearance);
  // The offset brings the part to exactly the drop height: from y 4 to a height of 20 everything
  // rises 16, and from y 26 it comes down 6.
  vehicle_recovery::MoveAssembly(vehicle, {0, height - at.y, 0});
  if (race->mc) race->mc->BeginRespawnDrop();
}

// --- the pause button for the drive-button set ---

void PauseButtonController::SetVisible(bool visible) {
  if (pauseButton) pauseButton->Hide(!visible);
}

void PauseButtonController::SetEnable(bool enable) {
  if (pauseButton) pauseButton->inputEnabled = enable;
}

void PauseButtonController::Resize(float scale) {
  if (!pauseButton) return;
  // At scale 0.5 a button of 100 by 80 becomes 50 by 40, and its local position halves too, so it
  // draws in towards its parent's origin.
  pauseButton->SetSize(maxWidth * scale, maxHeight * scale);
  pauseButton->transform().SetLocalPosition(maxLocalPosPause * scale);
  if (!screenRepos) return;
  screenRepos->screenRelativePosition = maxScreenReposition * scale;
  screenRepos->Reposition();
}

bool PauseButtonController::IsVisible() const { return pauseButton && !pauseButton->IsHidden(); }

// --- helpers ---

void PauseButtonController::FadeBlackScreen(float alpha, float seconds) {
  if (!blackScreen) return;
  // The fade ignores time scale because Pause has already set it to 0; on game time the dimmer
  // would never darken.
  Tween::FadeTo(blackScreen.get(),
                {{"alpha", alpha}, {"time", seconds}, {"easetype", "easeOutQuad"}, {"ignoretimescale", true}});
}

void PauseButtonController::PlayClick() {
  if (Database::isSFXon && clickFX) clickFX->Play();
}

// An object under an inactive parent counts as hidden, and so does an empty reference.
bool PauseButtonController::IsShowing(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
