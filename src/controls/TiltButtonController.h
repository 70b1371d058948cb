// The lean button frame: writes GameInput.rightLeft from the lean buttons every frame
// and shows, enables and scales them for GamePlayButtonsController.
#pragma once

#include "controls/DriveButtons.h"
#include "controls/GuiScreenReposition.h"
#include "platform/component.h"
#include "platform/math.h"

class TiltButtonController : public platform::Behaviour {
 public:
  drive_buttons::ButtonRef tiltFrontButton;  // lean forward
  drive_buttons::ButtonRef tiltBackButton;   // lean back
  float maxWidth = 0;                  // lean-forward button's size on the first frame, GUI units
  float maxHeight = 0;
  platform::Vec3 maxLocalPosFront;     // the buttons' local positions on the first frame
  platform::Vec3 maxLocalPosBack;
  platform::Ref<GuiScreenReposition> scrReposition;  // the frame's own screen pin, if any
  platform::Vec3 maxScreenReposition;                // its offset on the first frame

  void SetVisible(bool visible);
  void SetEnable(bool enable);
  // `scale` in [0, 1] (GamePlayButtonsController clamps it): sizes and positions shrink towards the frame's origin.
  void Resize(float scale);
  bool IsVisible() const;

 protected:
  void Start() override;
  void Update() override;
};
