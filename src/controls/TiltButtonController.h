// The lean button frame: writes GameInput.rightLeft from the lean buttons every frame
// and shows, enables and scales them for GamePlayButtonsController.
#pragma once

#include "controls/DriveButtonFrame.h"
#include "controls/GuiScreenReposition.h"
#include "platform/math.h"

class TiltButtonController : public DriveButtonFrame {
 public:
  platform::Vec3 maxLocalPosFront;  // the buttons' local positions on the first frame
  platform::Vec3 maxLocalPosBack;
  platform::Ref<GuiScreenReposition> scrReposition;  // the frame's own screen pin, if any
  platform::Vec3 maxScreenReposition;                // its offset on the first frame

  // Sizes and positions shrink towards the frame's origin.
  void Resize(float scale) override;

 protected:
  void Start() override;

 private:
  OwnPair OwnButtons() const override { return {&tiltFrontButton, &tiltBackButton}; }
};
