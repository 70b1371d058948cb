/*
 * Passes each request on to the three button frames, skipping those that are not set. Button
 * states take another path: they are written straight to six buttons of the controller held in
 * `buttons`, so activating and deactivating do nothing while that reference is empty.
 */
#include "controls/GamePlayButtonsController.h"

#include "platform/math.h"
#include "platform/scene.h"

using platform::UIButton;

void GamePlayButtonsController::Awake() {
  if (instance() != this) platform::Destroy(this);
}

void GamePlayButtonsController::Start() {
  buttons = platform::FindObjectOfType<MoveButtonController>();
  // Has to follow the lookup, since SetAllStates returns early without `buttons`.
  DeactivateButton();
}

void GamePlayButtonsController::ActivateButton() { SetAllStates(UIButton::CONTROL_STATE::NORMAL); }

void GamePlayButtonsController::DeactivateButton() { SetAllStates(UIButton::CONTROL_STATE::DISABLED); }

void GamePlayButtonsController::SetAllStates(UIButton::CONTROL_STATE state) {
  if (!buttons) return;
  MoveButtonController& b = *buttons;
  drive_buttons::SetState({&b.moveReverseButton, &b.moveReverseButtonAlt, &b.moveForwardButton,
                           &b.moveForwardButtonAlt, &b.tiltBackButton, &b.tiltFrontButton},
                          state);
}

void GamePlayButtonsController::SetVisible(bool state) {
  if (tiltButtonFrame) tiltButtonFrame->SetVisible(state);
  if (moveButtonFrame) moveButtonFrame->SetVisible(state);
  if (pauseButtonFrame) pauseButtonFrame->SetVisible(state);
}

void GamePlayButtonsController::SetEnable(bool state) {
  if (tiltButtonFrame) tiltButtonFrame->SetEnable(state);
  if (moveButtonFrame) moveButtonFrame->SetEnable(state);
  if (pauseButtonFrame) pauseButtonFrame->SetEnable(state);
}

void GamePlayButtonsController::Resize(float size) {
  // A size of 1 gives full scale, 0 gives half, and -1 or less gives 0.
  const float scale = platform::mathf::Clamp01(size * 0.5f + 0.5f);
  if (tiltButtonFrame) tiltButtonFrame->Resize(scale);
  if (moveButtonFrame) moveButtonFrame->Resize(scale);
  if (pauseButtonFrame) pauseButtonFrame->Resize(scale);
}

// The tilt frame answers for the whole set, and without it the set counts as hidden.
bool GamePlayButtonsController::IsVisible() const { return tiltButtonFrame && tiltButtonFrame->IsVisible(); }
