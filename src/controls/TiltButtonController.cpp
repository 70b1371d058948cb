/*
 * Start records the lean buttons' and screen pin's original placement, and Resize scales from
 * those records, so repeated calls do not compound. Start must therefore run before the first
 * Resize.
 */
#include "controls/TiltButtonController.h"

#include "platform/transform.h"

void TiltButtonController::Start() {
  DriveButtonFrame::Start();
  if (tiltFrontButton) maxLocalPosFront = tiltFrontButton->transform().localPosition();
  if (tiltBackButton) maxLocalPosBack = tiltBackButton->transform().localPosition();
  scrReposition = GetComponent<GuiScreenReposition>();
  if (scrReposition) maxScreenReposition = scrReposition->screenRelativePosition;
}

void TiltButtonController::Resize(float scale) {
  DriveButtonFrame::Resize(scale);
  if (tiltFrontButton) tiltFrontButton->transform().SetLocalPosition(maxLocalPosFront * scale);
  if (tiltBackButton) tiltBackButton->transform().SetLocalPosition(maxLocalPosBack * scale);
  // A frame without a screen pin is finished here; otherwise the pin is reapplied with its scaled
  // offset.
  if (!scrReposition) return;
  scrReposition->screenRelativePosition = maxScreenReposition * scale;
  scrReposition->Reposition();
}
