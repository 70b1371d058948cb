// The race's whole drive-button set: switched between disabled (the countdown) and
// usable, shown or hidden, input on or off, and scaled, as one.
//
// On its first frame it finds the move-button frame and disables every drive button;
// the race controller activates them when the countdown ends. A second controller in
// the scene logs and removes itself.
#pragma once

#include "controls/MoveButtonController.h"
#include "controls/PauseButtonController.h"
#include "controls/TiltButtonController.h"
#include "platform/singleton.h"

class GamePlayButtonsController : public platform::SceneSingleton<GamePlayButtonsController> {
 public:
  platform::Ref<MoveButtonController> buttons;  // the move frame's controller, found on the first frame
  platform::Ref<TiltButtonController> tiltButtonFrame;
  platform::Ref<MoveButtonController> moveButtonFrame;
  platform::Ref<PauseButtonController> pauseButtonFrame;

  void ActivateButton();
  void DeactivateButton();
  void SetVisible(bool state);
  void SetEnable(bool state);
  // `size` is mapped to a scale of size * 0.5 + 0.5, clamped into [0, 1].
  void Resize(float size);
  bool IsVisible() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetAllStates(platform::UIButton::CONTROL_STATE state);
};
