#include "controls/TiltButtonController.h"

#include "controls/GameInput.h"
#include "platform/transform.h"

void TiltButtonController::Start() {
  if (tiltFrontButton) {
    maxWidth = tiltFrontButton->width;
    maxHeight = tiltFrontButton->height;
    maxLocalPosFront = tiltFrontButton->transform().localPosition();
  }
  if (tiltBackButton) maxLocalPosBack = tiltBackButton->transform().localPosition();
  scrReposition = GetComponent<GuiScreenReposition>();
  if (scrReposition) maxScreenReposition = scrReposition->screenRelativePosition;
}

void TiltButtonController::Update() {
  GameInput* input = GameInput::instance();
  if (!input || !input->isInputActive) return;
  input->rightLeft = drive_buttons::HeldAxis(tiltFrontButton, tiltBackButton);
}

void TiltButtonController::SetVisible(bool visible) {
  drive_buttons::SetVisible({&tiltFrontButton, &tiltBackButton}, visible);
}

void TiltButtonController::SetEnable(bool enable) {
  drive_buttons::SetInputEnabled({&tiltFrontButton, &tiltBackButton}, enable);
}

void TiltButtonController::Resize(float scale) {
  drive_buttons::SetSize({&tiltFrontButton, &tiltBackButton}, maxWidth * scale, maxHeight * scale);
  if (tiltFrontButton) tiltFrontButton->transform().SetLocalPosition(maxLocalPosFront * scale);
  if (tiltBackButton) tiltBackButton->transform().SetLocalPosition(maxLocalPosBack * scale);
  if (!scrReposition) return;
  scrReposition->screenRelativePosition = maxScreenReposition * scale;
  scrReposition->Reposition();
}

bool TiltButtonController::IsVisible() const { return drive_buttons::IsShown(tiltFrontButton); }
