// What the throttle-and-brake frame and the lean frame share: every frame, while the
// game's input is active, the held lean buttons become GameInput.rightLeft (a frame may
// write more values), and GamePlayButtonsController shows, enables and scales each
// frame's own pair of buttons. The first of that pair sets the frame's full size on the
// first frame and tells whether the frame is shown.
#pragma once

#include <array>

#include "controls/DriveButtons.h"
#include "platform/component.h"

class GameInput;

class DriveButtonFrame : public platform::Behaviour {
 public:
  drive_buttons::ButtonRef tiltFrontButton, tiltBackButton;  // lean forward / back
  float maxWidth = 0;  // the first own button's size on the first frame, GUI units
  float maxHeight = 0;

  void SetVisible(bool visible);
  void SetEnable(bool enable);
  // `scale` in [0, 1] (GamePlayButtonsController clamps it).
  virtual void Resize(float scale);
  bool IsVisible() const;

 protected:
  using OwnPair = std::array<const drive_buttons::ButtonRef*, 2>;

  void Start() override;
  void Update() override;
  // The values a frame writes besides the lean, while the input is active.
  virtual void WriteInput(GameInput&) {}

 private:
  // The pair this frame shows, enables and scales.
  virtual OwnPair OwnButtons() const = 0;
};
