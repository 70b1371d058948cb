/*
 * Two paths run side by side here. WriteInput polls the held buttons into GameInput, while pointer
 * events pass through OnButtonInput, which picks the throttle or brake handler by object name and
 * drives the clips, dust and skid sound. The flags join them: isBrake keeps WriteInput from fading
 * the skid until StartReversing clears it, and isThrottle decides which clip follows a released
 * brake.
 */
#include "controls/MoveButtonController.h"

#include <algorithm>

#include "controls/GameInput.h"
#include "platform/time.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

using platform::POINTER_INFO;
using platform::UIButton;

void MoveButtonController::Start() {
  DriveButtonFrame::Start();
  TakeVehicle();
}

// The vehicle may be spawned after this frame's first Start, so SetDriver repeats this.
void MoveButtonController::TakeVehicle() {
  GameManager* race = GameManager::instance();
  // The vehicle is looked up only while mc is empty, so repeated calls are harmless. The clip
  // names change only for a motorbike; other vehicles keep the car defaults.
  if (!mc && race && race->player) mc = race->player->GetComponent<Motorcycle_Controller>();
  if (mc && mc->formFactor == Motorcycle_Controller::form::MOTORBIKE) {
    idle = "motorcycle_idle";
    run = "motorcycle_run";
    reverse = "motorcycle_reverse";
  }
}

void MoveButtonController::SetControls() {
  // The second layout has to be in place before the loop, since the delegates go to whatever
  // buttons the fields hold at that moment.
  moveForwardButton = moveForwardButtonAlt;
  moveReverseButton = moveReverseButtonAlt;
  for (const auto* button : {&moveForwardButton, &moveReverseButton, &tiltFrontButton, &tiltBackButton}) {
    if (*button) (*button)->AddInputDelegate(*this, [this](const POINTER_INFO& ptr) { OnButtonInput(ptr); });
  }
}

void MoveButtonController::SetDriver(platform::Animation* driver) {
  driverAnim = driver;
  TakeVehicle();
}

void MoveButtonController::WriteInput(GameInput& input) {
  input.forwardBackward = drive_buttons::HeldAxis(moveForwardButton, moveReverseButton);
  if (!isBrake) FadeSkid();
}

// One full volume per second.
void MoveButtonController::FadeSkid() {
  GameManager* race = GameManager::instance();
  if (!race || !race->brakeAudio) return;
  platform::AudioSource& skid = *race->brakeAudio;
  // Uses frame time, so the length of the fade does not depend on frame rate: from volume 1,
  // frames of 0.02 s reach silence in about 50 steps.
  skid.volume = std::max(0.0f, skid.volume - platform::Time::deltaTime());
}

void MoveButtonController::OnButtonInput(const POINTER_INFO& ptr) {
  const GameManager* race = GameManager::instance();
  if ((race && race->isDead) || !ptr.targetObj) return;
  const std::string& name = ptr.targetObj->name();
  if (name == kForwardButtonName) OnThrottleInput(ptr);
  else if (name == kReverseButtonName) OnBrakeInput(ptr);
}

void MoveButtonController::OnThrottleInput(const POINTER_INFO& ptr) {
  if (ptr.evt == POINTER_INFO::INPUT_EVENT::PRESS) {
    if (moveForwardButton) moveForwardButton->SetControlState(UIButton::CONTROL_STATE::ACTIVE);
    CrossFade(run);
    isThrottle = true;
  } else if (ptr.isReleaseEvent()) {
    CrossFade(idle);
    isThrottle = false;
  }
}

void MoveButtonController::OnBrakeInput(const POINTER_INFO& ptr) {
  GameManager* race = GameManager::instance();
  if (ptr.isReleaseEvent()) {
    // With the throttle still held the rider goes back to the run clip, not to idle.
    CrossFade(isThrottle ? run : idle);
    isBackward = false;
    SetDust(false);
    return;
  }
  if (ptr.evt == POINTER_INFO::INPUT_EVENT::PRESS) {
    if (moveReverseButton) moveReverseButton->SetControlState(UIButton::CONTROL_STATE::ACTIVE);
    if (race && race->GetIsGround()) {
      if (race->brakeAudio) race->brakeAudio->volume = 1;
      race->PlayBrakeFX();
      SetDust(true);
    }
    isBrake = true;
  }
  const bool held = drive_buttons::IsHeld(moveReverseButton);
  // Tested on every brake event except a release, not just on the press, so reversing can begin
  // partway through a hold. The frame's own isBackward lets the clip start once per hold; the
  // release clears it.
  if (race && race->isBackward && !isBackward && held && race->GetIsGround()) StartReversing();
}

void MoveButtonController::StartReversing() {
  isBackward = true;
  CrossFade(reverse);
  isBrake = false;
  SetDust(false);
}

void MoveButtonController::CrossFade(std::string_view clip) {
  if (driverAnim) driverAnim->CrossFade(clip);
}

void MoveButtonController::SetDust(bool on) {
  if (mc) mc->BrakeDust(on);
}
