/*
 * Passes the on/off switch to the drive buttons, and does nothing when none are set.
 */
#include "race/GamePlayController.h"

#include "controls/GamePlayButtonsController.h"

void GamePlayController::SetEnable(bool enable) {
  if (gamePlayButtons) gamePlayButtons->SetEnable(enable);
}
