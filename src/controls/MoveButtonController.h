// The throttle and brake button frame: turns the held drive buttons into GameInput's
// two values every frame, and animates the rider and sounds the brake skid as the
// buttons are pressed and let go.
//
// The race controller calls SetControls() on its first frame (the second button
// layout becomes the one in use) and SetDriver() once the vehicle exists. Pointer
// events on the buttons in use are ignored once the run is over (GameManager.isDead).
#pragma once

#include <string>
#include <string_view>

#include "controls/DriveButtonFrame.h"
#include "controls/DriveButtons.h"
#include "platform/animation.h"
#include "platform/gui_pointer.h"

class Motorcycle_Controller;

class MoveButtonController : public DriveButtonFrame {
 public:
  // Object names the pointer handler acts on; content must name the buttons so.
  static constexpr std::string_view kForwardButtonName = "MoveForwardButton";
  static constexpr std::string_view kReverseButtonName = "MoveReverseButton";

  drive_buttons::ButtonRef moveForwardButton, moveReverseButton;        // the buttons in use
  drive_buttons::ButtonRef moveForwardButtonAlt, moveReverseButtonAlt;  // second layout, used after SetControls()
  platform::Ref<platform::Animation> driverAnim;  // the rider; set by the race controller
  bool isBackward = false;  // the reverse clip plays
  bool isBrake = false;     // the brake skid sounds (its volume is held)
  bool isThrottle = false;  // the throttle button is held
  std::string idle = "car_idle", run = "car_run", reverse = "car_reverse";
  platform::Ref<Motorcycle_Controller> mc;  // the player's vehicle

  void SetControls();
  void SetDriver(platform::Animation* driver);

 protected:
  void Start() override;
  void WriteInput(GameInput& input) override;

 private:
  OwnPair OwnButtons() const override { return {&moveForwardButton, &moveReverseButton}; }
  void TakeVehicle();
  void OnButtonInput(const platform::POINTER_INFO& ptr);
  void OnThrottleInput(const platform::POINTER_INFO& ptr);
  void OnBrakeInput(const platform::POINTER_INFO& ptr);
  void StartReversing();
  void CrossFade(std::string_view clip);
  void SetDust(bool on);
  void FadeSkid();
};
