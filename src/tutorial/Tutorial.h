// The guided first race: one component in the "Tutorial" race scene that overlays
// instructions, freezes time until the player presses the button it names, and moves
// through its phases as the player's vehicle reaches the trigger objects along the
// track (TutorialTrigger reports them). It teaches, in order, throttle, braking and
// reversing, jumping, and the in-air tilt with both buttons, then sends the player
// back to the garage.
//
// Life: set-up on the first frame; PhaseThrottle 1.2 s later (time frozen until the
// throttle tap) -> PhaseReverse at the backward trigger (frozen until the brake tap) ->
// PhaseJump at the gas can -> PhaseTiltFront at the airtime trigger (the vehicle held
// in the air) -> PhaseTiltBack at the first throttle press -> Done 2 s after the first
// brake press -> Okay (the OK button; the vehicle falls) -> PhaseFinish at the finish
// trigger loads the garage. GoGarage leaves at any time. Nothing of this is stored
// except that the tutorial is behind the player (TutorialProgress.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/gui.h"
#include "tutorial/TutorialTexts.h"
#include "tutorial/VehicleHold.h"

class GameManager;
class Motorcycle_Controller;

class Tutorial : public platform::Behaviour {
 public:
  enum class TutorialPhase : int { Start = 0, Throttle = 1, Reverse = 2, Jump = 3, TiltFront = 4, TiltBack = 5, Finish = 6 };

  template <class T>
  using Ref = platform::Ref<T>;
  using ObjectRef = Ref<platform::GameObject>;

  // Operations reached by name (timed calls, buttons).
  static constexpr std::string_view kPhaseThrottle = "PhaseThrottle";
  static constexpr std::string_view kNormalizeText = "NormalizeText";
  static constexpr std::string_view kDone = "Done";
  static constexpr std::string_view kOkay = "Okay";
  static constexpr std::string_view kGoGarage = "GoGarage";

  static constexpr float kThrottleAfterSeconds = 1.2f;  // first frame to PhaseThrottle
  static constexpr float kDoneAfterSeconds = 2;         // first brake press in TiltBack to Done
  static constexpr float kTiltDegreesPerSecond = 100;   // manual tilt while a button is held
  static constexpr float kHeldAirRotationSpeed = 80;    // the vehicle's in-air rotation speed once held

  // --- scene configuration ---
  std::vector<ObjectRef> disabledUI;       // HUD objects hidden during the tutorial
  Ref<platform::UIButton> throttleBt, brakeBt;
  ObjectRef airtimeText;                   // the race's airtime label, moved out of view
  Ref<platform::UIButton> buttonOK;        // closes the success message
  ObjectRef arrow;                         // the pointer; its parent is mirrored to point backward
  Ref<platform::SpriteText> tutsText;      // the instruction
  Ref<platform::SpriteText> inAirText;     // the in-air hint, later the success title
  Ref<platform::AudioSource> sound;        // the tutorial's own pop
  bool keyHints = false;                   // name the bound keys in the instructions (desktop)
  float guidedAirRotationSpeed = 1;        // the vehicle's in-air rotation speed from PhaseThrottle on

  // --- run-time ---
  float axis = 0;  // degrees per second of manual tilt; positive lifts the nose
  Ref<Motorcycle_Controller> car;
  bool didTiltFront = false, didTiltBack = false;
  TutorialPhase phase = TutorialPhase::Start;

  Tutorial();

  static const char* PhaseName(TutorialPhase phase);

  void PhaseThrottle();
  void PhaseReverse();
  void PhaseJump();
  void PhaseTiltFront();
  void PhaseTiltBack();
  void PhaseFinish();
  // Value-change handler of the throttle and brake buttons: the tapped control.
  void ButtonDelegate(platform::UIControl& control);
  // Raw input handler of the same buttons.
  void InputDelegate(const platform::POINTER_INFO& pointer);
  void AnimateText();
  void NormalizeText();
  void Done();
  void Okay();
  void GoGarage();

  // Time stands still until the player taps the button the instruction names.
  bool waitingForTap() const { return waitingForTap_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void HideDisabledUi();
  void StartRaceNow(GameManager* race);
  void ListenToButtons();
  void StartArrowLoop();
  void SetInstruction(TutorialLine line);
  void FreezeTime();
  void ResumeTime();
  void Pulse(const Ref<platform::UIButton>& button);
  void StopPulse(const Ref<platform::UIButton>& button);
  void PlaySound();
  void ReleaseTilt();
  bool VehicleHeld() const;
  void KeepButtonsAsThePhaseWants();
  void Leave();

  bool waitingForTap_ = false;
  VehicleHold hold_;
};
