// Slides a HUD element off the screen and back: beyond the nearest edge or corner, or
// in a chosen direction, with an eased move or at once, and runs an operation by name
// when a slide is over.
//
// Positions are learnt on the element's first frame (from its GuiScreenReposition, if
// it has one), so hide requests before then are refused with a logged error; they are
// learnt again when the screen changes size, and the element goes to its state's new
// place (a slide under way ends there). Requests
// while a slide runs are ignored. A slide counts as over `hidingTimeout` seconds of
// game time after it began. Controllers register by object name, so other code can
// hide an element it has no reference to (`GuiHideController::HideGui("TopBar", true)`);
// names must be unique within a scene.
#pragma once

#include <string>
#include <string_view>

#include "controls/GuiScreenReposition.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

class GuiHideController : public platform::Behaviour {
 public:
  enum class eHideType : int { UNKNOWN = 0, INSTANT = 1, EASEINEXPO = 2, EASEOUTEXPO = 3, EASEINOUTEXPO = 4 };
  using eHideDirection = GuiScreenReposition::eHideDirection;

  static constexpr std::string_view kNotInitialized =
      "The hiding and showing positions are not initialized! Cannot set hide value!";

  platform::Ref<GuiScreenReposition> guiReposition;  // the element's own, if any
  bool isMovingToHide = false;           // a slide is running
  bool isWaitingToInvokeMethod = false;  // a completion callback is due
  bool isHidden = false;
  float hidingTime = 0;       // seconds since the slide began
  float hidingTimeout = 1.1f;  // seconds after which a slide counts as finished
  bool isInitialized = false;  // show and hide positions are known
  bool hideAtStart = false;    // jump to the hidden position on the first update
  bool hideAtStartDone = false;
  platform::Vec3 hidePosition, showPosition;  // world positions, GUI units
  eHideType hideType = eHideType::UNKNOWN;
  eHideDirection hideDirection = eHideDirection::NONE;
  platform::Ref<platform::Behaviour> invokeAfterHideScript, invokeAfterShowScript;
  std::string methodToInvokeAfterHide, methodToInvokeAfterShow;
  float delayToInvokeAfterHide = 0;  // seconds
  float delayToInvokeAfterShow = 0;  // seconds

  bool Hide() const { return isHidden; }
  // Starts a slide to the hidden (true) or shown state; see the header comment.
  void SetHide(bool hide);
  bool IsMovingToHide() const { return isMovingToHide; }
  // Starts the move only; the state flags are the caller's.
  void HideGui(bool state);
  void HideImmediately(bool state);
  // The same, on the controller registered under an object name; unknown names are logged.
  static void HideGui(std::string_view objectName, bool state);
  static void HideImmediately(std::string_view objectName, bool state);
  static GuiHideController* Registered(std::string_view objectName);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LearnPositions();
  void FitScreen();
  void FinishSlide();
  static GuiHideController* RegisteredOrLog(std::string_view objectName);
};
