/*
 * Feeds the held lean buttons into GameInput each frame, and applies visibility, input and size to
 * the pair that a derived frame names in OwnButtons.
 */
#include "controls/DriveButtonFrame.h"

#include "controls/GameInput.h"

void DriveButtonFrame::Start() {
  if (const drive_buttons::ButtonRef& first = *OwnButtons()[0]) {
    maxWidth = first->width;
    maxHeight = first->height;
  }
}

void DriveButtonFrame::Update() {
  GameInput* input = GameInput::instance();
  if (!input || !input->isInputActive) return;
  input->rightLeft = drive_buttons::HeldAxis(tiltFrontButton, tiltBackButton);
  WriteInput(*input);
}

void DriveButtonFrame::SetVisible(bool visible) {
  const OwnPair own = OwnButtons();
  drive_buttons::SetVisible({own[0], own[1]}, visible);
}

void DriveButtonFrame::SetEnable(bool enable) {
  const OwnPair own = OwnButtons();
  drive_buttons::SetInputEnabled({own[0], own[1]}, enable);
}

// Scales from the size stored in Start, not from the current one, so repeated calls do not shrink
// the buttons further.
void DriveButtonFrame::Resize(float scale) {
  const OwnPair own = OwnButtons();
  drive_buttons::SetSize({own[0], own[1]}, maxWidth * scale, maxHeight * scale);
}

bool DriveButtonFrame::IsVisible() const { return drive_buttons::IsShown(*OwnButtons()[0]); }
