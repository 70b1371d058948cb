/*
 * Leads the player through a first ride as a chain of phases, from the throttle over reverse and
 * the jump to two tilts in the air. Start schedules the first phase by name, and button presses
 * carry the lesson from one tilt to the other and on to its end. Two pieces of state run through
 * it all: the phase, which decides what a press means and which button stays disabled, and a
 * freeze, which stops the clock until the expected button is tapped. In the air the vehicle is
 * held and turned here, frame by frame, until Okay lets it go.
 */
#include "tutorial/Tutorial.h"

#include <array>
#include <string>

#include "controls/FadeFromBlack.h"
#include "controls/GameInput.h"
#include "controls/MoveButtonController.h"
#include "platform/report.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "race/GuiList.h"
#include "race/LevelCompleteView.h"
#include "tutorial/TutorialProgress.h"
#include "tutorial/TutorialTrigger.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

namespace {

using Phase = Tutorial::TutorialPhase;
using State = UIButton::CONTROL_STATE;

constexpr Vec3 kAirtimeTextAway{0, 1000, 0};  // GUI units: above any screen
constexpr float kArrowShift = 50;             // GUI units the arrow starts beside its place
constexpr float kTextPop = 1.05f;
constexpr float kTextPopSeconds = 0.3f;

// Enabling a button that a finger holds keeps it held.
void SetState(const Ref<UIButton>& button, State state) {
  // An equal state returns early, so the check made in every LateUpdate touches a button only when
  // its state has to change.
  if (!button || button->controlState() == state) return;
  if (state == State::NORMAL && button->controlState() == State::ACTIVE) return;
  button->SetControlState(state);
}

bool IsTilting(Phase phase) { return phase == Phase::TiltFront || phase == Phase::TiltBack; }

// Phases in which the vehicle is (or was) held in the air: the airtime trigger has done its work.
bool PastAirtime(Phase phase) { return IsTilting(phase) || phase == Phase::Finish; }

// A pointer can be over no object at all, hence the null check before the name is read.
bool Named(const POINTER_INFO& pointer, std::string_view name) {
  return pointer.targetObj && pointer.targetObj->name() == name;
}

}  // namespace

Tutorial::Tutorial() {
  // Invoke finds a method by the name registered here, so a method scheduled with Invoke needs its
  // line in this list.
  Expose(std::string(kPhaseThrottle), &Tutorial::PhaseThrottle);
  Expose(std::string(kNormalizeText), &Tutorial::NormalizeText);
  Expose(std::string(kDone), &Tutorial::Done);
  Expose(std::string(kOkay), &Tutorial::Okay);
  Expose(std::string(kGoGarage), &Tutorial::GoGarage);
}

const char* Tutorial::PhaseName(TutorialPhase value) {
  // The names stand in the order of the enum's values and the lookup has no bounds check: a new
  // phase needs its name at the same position.
  static constexpr std::array<const char*, 7> kNames = {"Start", "Throttle", "Reverse", "Jump",
                                                        "TiltFront", "TiltBack", "Finish"};
  return kNames[static_cast<std::size_t>(value)];
}

// --- set-up ---

void Tutorial::Awake() {
  auto& reports = Engine::Current().Get<Reports>();
  reports.Register("tutorial.phase", this, [this] { return PhaseName(phase); });
  reports.Register("tutorial.waitingForTap", this, [this] { return waitingForTap_; });
}

void Tutorial::Start() {
  if (GameManager* race = GameManager::instance()) {
    race->isTutorial = true;
    if (race->GUIList && race->GUIList->levelCompleted) race->GUIList->levelCompleted->gameObject().SetActive(false);
  }
  HideDisabledUi();
  ListenToButtons();
  SetState(brakeBt, State::DISABLED);
  Invoke(kPhaseThrottle, kThrottleAfterSeconds);
  if (inAirText) inAirText->SetEnabled(false);
  if (buttonOK) buttonOK->gameObject().SetActive(false);
  SetInstruction(TutorialLine::MoveForward);
  phase = Phase::Start;
  StartArrowLoop();
  if (inAirText) {
    // This pulse runs from the start although the text is still disabled. PhaseTiltFront only has
    // to enable the text, and Done stops the pulse.
    Tween::ScaleTo(&inAirText->gameObject(), {{"x", 1.2f}, {"y", 1.2f}, {"time", 0.5f}, {"looptype", "pingpong"},
                                              {"easetype", "easeInOutQuad"}, {"ignoretimescale", true}});
  }
}

void Tutorial::HideDisabledUi() {
  for (const ObjectRef& object : disabledUI) {
    // Scaling to zero hides the objects without deactivating them.
    if (object) object->transform().SetLocalScale(Vec3::zero());
  }
  if (airtimeText) airtimeText->transform().SetLocalPosition(kAirtimeTextAway);
}

void Tutorial::ListenToButtons() {
  for (const Ref<UIButton>& button : {throttleBt, brakeBt}) {
    if (!button) continue;
    // Both buttons share these two handlers: ButtonDelegate tells them apart by address,
    // InputDelegate by the name of the object under the pointer.
    button->AddValueChangedDelegate(*this, [this](UIControl& control) { ButtonDelegate(control); });
    button->AddInputDelegate(*this, [this](const POINTER_INFO& pointer) { InputDelegate(pointer); });
  }
}

void Tutorial::StartArrowLoop() {
  if (!arrow) return;
  GameObject* pointer = arrow.get();
  Vec3 at = pointer->transform().localPosition();
  // The move goes to local x 0, so an arrow placed at 0 swings between 50 and 0. The squash below
  // takes the same 0.8 seconds and stays in step with it. Both ignore the time scale and keep
  // going during a freeze.
  at.x += kArrowShift;
  pointer->transform().SetLocalPosition(at);
  Tween::MoveTo(pointer, {{"x", 0.0f}, {"time", 0.8f}, {"islocal", true}, {"looptype", "pingpong"},
                          {"easetype", "easeInSine"}, {"ignoretimescale", true}});
  pointer->transform().SetLocalScale({1.1f, 0.9f, 1});
  Tween::ScaleTo(pointer, {{"x", 0.9f}, {"y", 1.1f}, {"time", 0.8f}, {"islocal", true}, {"looptype", "pingpong"},
                           {"easetype", "easeInSine"}, {"ignoretimescale", true}});
}

// --- phases ---

void Tutorial::PhaseThrottle() {
  GameManager* race = GameManager::instance();
  // Comes before the button states below, because the end of the countdown enables every drive
  // button and would undo the disabled brake.
  StartRaceNow(race);
  Transform* body = race && race->player ? race->player->transform().Find("body") : nullptr;
  // A body that already carries a trigger is left as it is, so running this phase twice adds no
  // second one.
  if (body && !body->gameObject().GetComponent<TutorialTrigger>()) {
    body->gameObject().AddComponent<TutorialTrigger>()->tuts = this;
  }
  FreezeTime();
  SetState(throttleBt, State::NORMAL);
  SetState(brakeBt, State::DISABLED);
  car = race ? race->mc.get() : nullptr;
  if (car) car->inAirRotationSpeed = guidedAirRotationSpeed;
  phase = Phase::Throttle;
  Pulse(throttleBt);
}

void Tutorial::PhaseReverse() {
  // From here on LateUpdate keeps the throttle disabled. The phase outlasts the tap on the brake
  // and ends only when another phase is set.
  phase = Phase::Reverse;
  FreezeTime();
  SetState(throttleBt, State::DISABLED);
  SetState(brakeBt, State::NORMAL);
  Pulse(brakeBt);
  // The mirroring goes on the parent because the looping tweens keep writing the arrow's own
  // position and scale.
  if (arrow && arrow->transform().parent()) arrow->transform().parent()->SetLocalScale({-1, 1, 1});
  SetInstruction(TutorialLine::GoBackward);
  AnimateText();
}

void Tutorial::PhaseJump() {
  // The phase has to leave Reverse for the throttle enabled below to stay enabled. This phase does
  // not freeze the clock.
  phase = Phase::Jump;
  if (arrow && arrow->transform().parent()) arrow->transform().parent()->SetLocalScale({1, 1, 1});
  SetState(throttleBt, State::NORMAL);
  SetInstruction(TutorialLine::JumpAgain);
  AnimateText();
}

void Tutorial::PhaseTiltFront() {
  // The held vehicle turns inside the trigger and falls back through it after Okay; the
  // lesson it starts is under way or over by then.
  if (PastAirtime(phase)) return;
  if (inAirText) inAirText->SetEnabled(true);
  SetInstruction(TutorialLine::TiltBackward);
  AnimateText();
  if (car) {
    // With its controller disabled and its body held, the vehicle turns only by what Update passes
    // to hold_.Tilt.
    car->inAirRotationSpeed = kHeldAirRotationSpeed;
    if (car->body) hold_.Hold(car->body->transform());
    car->SetEnabled(false);
  }
  if (arrow) arrow->SetActive(false);
  // TiltFront goes with the TiltBackward line and waits for the forward button; TiltBack goes with
  // TiltForward and the reverse button.
  phase = Phase::TiltFront;
  // Tilting is scaled by the frame's delta time, so a clock still frozen here would leave the
  // vehicle motionless.
  ResumeTime();
  Pulse(throttleBt);
}

void Tutorial::PhaseTiltBack() {
  SetInstruction(TutorialLine::TiltForward);
  AnimateText();
  phase = Phase::TiltBack;
  Pulse(brakeBt);
}

void Tutorial::PhaseFinish() {
  Leave();
  SceneManager::LoadScene("Garage");
}

// The tutorial hands the controls over before the race's countdown would: the race
// starts with it, so that the countdown's end cannot reset a throttle held since the tap.
void Tutorial::StartRaceNow(GameManager* race) {
  // Nothing happens once the countdown has ended by itself. Cancelling the pending call before
  // making it directly keeps CountdownEnd from running twice.
  if (!race || !race->IsInvoking(GameManager::kCountdownEnd)) return;
  race->CancelInvoke(GameManager::kCountdownEnd);
  race->CountdownEnd();
}

// --- the buttons ---

void Tutorial::ButtonDelegate(UIControl& control) {
  // Only the tap that ends a freeze counts: later taps in the same phase change nothing.
  if (!waitingForTap_) return;
  // The phase stays Throttle after the tap, so the brake remains disabled while the player rides
  // on.
  if (phase == Phase::Throttle && throttleBt.get() == &control) {
    ResumeTime();
    StopPulse(throttleBt);
    SetInstruction(TutorialLine::JumpRamp);
    AnimateText();
  } else if (phase == Phase::Reverse && brakeBt.get() == &control) {
    ResumeTime();
    StopPulse(brakeBt);
  }
}

void Tutorial::InputDelegate(const POINTER_INFO& pointer) {
  const bool forward = Named(pointer, MoveButtonController::kForwardButtonName);
  const bool reverse = Named(pointer, MoveButtonController::kReverseButtonName);
  const bool press = pointer.evt == POINTER_INFO::INPUT_EVENT::PRESS;
  // The first forward press moves on to TiltBack; later ones only tilt. Reverse counts from
  // TiltBack on, and its first press alone schedules Done, so Done is not scheduled twice.
  if (press && forward && IsTilting(phase)) {
    StopPulse(throttleBt);
    if (!didTiltFront) {
      didTiltFront = true;
      PhaseTiltBack();
    }
    axis = kTiltDegreesPerSecond;
  } else if (press && reverse && phase == Phase::TiltBack) {
    StopPulse(brakeBt);
    if (!didTiltBack) {
      didTiltBack = true;
      Invoke(kDone, kDoneAfterSeconds);
    }
    axis = -kTiltDegreesPerSecond;
  }
  // Applies in every phase, so letting go of a button also clears the drive input outside the tilt
  // lesson.
  if ((forward || reverse) && pointer.isReleaseEvent()) ReleaseTilt();
}

void Tutorial::ReleaseTilt() {
  axis = 0;
  if (GameInput* input = GameInput::instance()) input->forwardBackward = 0;
}

// --- the end ---

void Tutorial::Done() {
  PlaySound();
  if (buttonOK) buttonOK->gameObject().SetActive(true);
  if (inAirText) {
    inAirText->text = TutorialText(TutorialLine::SuccessTitle, keyHints);
    // The looping pulse has to stop first, or it would overwrite the scale set next. The phase
    // stays TiltBack, so the player can go on tilting until Okay.
    Tween::Stop(&inAirText->gameObject());
    inAirText->transform().SetLocalScale({1, 1, 1});
  }
  SetInstruction(TutorialLine::Success);
  Pulse(buttonOK);
}

void Tutorial::Okay() {
  PlaySound();
  for (GameObject* shown : {buttonOK ? &buttonOK->gameObject() : nullptr, tutsText ? &tutsText->gameObject() : nullptr,
                            inAirText ? &inAirText->gameObject() : nullptr}) {
    if (shown) Destroy(shown);
  }
  hold_.Release();
  axis = 0;
  // Finish makes PhaseTiltFront return early when the released vehicle falls back through the
  // trigger, and button presses no longer set a tilt.
  phase = Phase::Finish;
  const GameManager* race = GameManager::instance();
  const GameObject* black = race && race->GUIList ? race->GUIList->blackScreen.get() : nullptr;
  if (auto* fade = black ? black->GetComponent<FadeFromBlack>() : nullptr) fade->FadeOut();
}

void Tutorial::GoGarage() {
  Leave();
  if (GameManager* race = GameManager::instance()) race->GotoMain();
}

// Finished or left on purpose, the tutorial is behind the player; the options screen offers it again.
void Tutorial::Leave() {
  tutorial_progress::MarkDone();
  // The time scale outlives the scene, so a freeze left in place would stop the next one too.
  ResumeTime();
}

// --- every frame ---

void Tutorial::Update() {
  // The pause menu's Resume starts the clock again; a freeze lasts until its tap all the same.
  if (waitingForTap_ && Time::timeScale() != 0) Time::SetTimeScale(0);
  if (!VehicleHeld()) return;
  // The axis is in degrees per second: in a frame of 0.02 seconds a held button turns the vehicle
  // by a fiftieth of kTiltDegreesPerSecond.
  if (IsTilting(phase)) hold_.Tilt(axis * Time::deltaTime());
  // A vehicle held in the air with a button down is not stuck.
  if (GameManager* race = GameManager::instance()) race->CancelStuckCount();
}

void Tutorial::LateUpdate() { KeepButtonsAsThePhaseWants(); }

// A freeze ends with the tutorial: the pause menu's Retry reloads the scene in the very
// frame this component last stopped the clock.
void Tutorial::OnDestroy() {
  if (waitingForTap_) ResumeTime();
}

// The race enables every drive button when its countdown ends, which may come after
// the tutorial has disabled one.
void Tutorial::KeepButtonsAsThePhaseWants() {
  // From Jump on neither button is forced, and both keep the state they were last given.
  if (phase == Phase::Start || phase == Phase::Throttle) SetState(brakeBt, State::DISABLED);
  if (phase == Phase::Reverse) SetState(throttleBt, State::DISABLED);
}

bool Tutorial::VehicleHeld() const { return hold_.holding(); }

// --- helpers ---

void Tutorial::SetInstruction(TutorialLine line) {
  if (tutsText) tutsText->text = TutorialText(line, keyHints);
}

void Tutorial::AnimateText() {
  PlaySound();
  if (!tutsText) return;
  // The text grows to 1.05 in 0.3 seconds. NormalizeText then starts, waits another 0.3 and
  // shrinks it back over 0.3, about 0.9 seconds of game time in all.
  Tween::ScaleTo(&tutsText->gameObject(),
                 {{"x", kTextPop}, {"y", kTextPop}, {"time", kTextPopSeconds}, {"ignoretimescale", false}});
  Invoke(kNormalizeText, kTextPopSeconds);
}

void Tutorial::NormalizeText() {
  // Okay may have destroyed the text between the scheduling and this call.
  if (!tutsText) return;
  Tween::ScaleTo(&tutsText->gameObject(), {{"x", 1.0f}, {"y", 1.0f}, {"time", kTextPopSeconds},
                                           {"delay", kTextPopSeconds}, {"ignoretimescale", false}});
  tutsText->color = Color{1, 1, 1, 1};
}

void Tutorial::FreezeTime() {
  // The flag and the time scale change together: Update stops the clock again for as long as the
  // flag is set.
  waitingForTap_ = true;
  Time::SetTimeScale(0);
}

void Tutorial::ResumeTime() {
  waitingForTap_ = false;
  Time::SetTimeScale(1);
}

void Tutorial::Pulse(const Ref<UIButton>& button) {
  if (!button) return;
  // Loops until StopPulse and ignores the time scale, so the button to tap keeps pulsing while the
  // game is frozen.
  Tween::ScaleTo(&button->gameObject(), {{"x", 1.2f}, {"y", 1.2f}, {"time", 0.5f}, {"looptype", "pingpong"},
                                         {"easetype", "easeInOutQuad"}, {"ignoretimescale", true}});
}

void Tutorial::StopPulse(const Ref<UIButton>& button) {
  if (!button) return;
  // Stopping can leave the button at a size between 1 and 1.2, so a short tween brings it back to
  // 1.
  Tween::Stop(&button->gameObject());
  Tween::ScaleTo(&button->gameObject(), {{"x", 1.0f}, {"y", 1.0f}, {"time", 0.2f}});
}

void Tutorial::PlaySound() {
  if (Database::isSFXon && sound) sound->Play();
}
