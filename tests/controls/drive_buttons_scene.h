// A race HUD's drive buttons without the race: the input singleton, the move frame
// (the second layout in use, as after SetControls), the lean frame and the button set
// controller, with buttons named as the race's content names them. Fingers are script
// pointers pressed through the GUI manager, exactly as the headless runner presses them.
#pragma once

#include <string>

#include "controls/GameInput.h"
#include "controls/GamePlayButtonsController.h"
#include "controls/MoveButtonController.h"
#include "controls/TiltButtonController.h"
#include "platform/gui_test_scene.h"

class DriveButtonsTest : public GuiTest {
 protected:
  static constexpr const char* kThrottle = "MoveForwardButton";
  static constexpr const char* kBrake = "MoveReverseButton";
  static constexpr const char* kLeanFront = "TiltFrontButton";
  static constexpr const char* kLeanBack = "TiltBackButton";

  DriveButtonsTest() {
    input = platform::GameObject::Create("GameInput")->AddComponent<GameInput>();
    platform::GameObject* moveFrame = platform::GameObject::Create("MoveFrame");
    move = moveFrame->AddComponent<MoveButtonController>();
    move->moveForwardButton = Make<platform::UIButton>("DefaultForward", {300, -300, 0}, 100, 100);
    move->moveReverseButton = Make<platform::UIButton>("DefaultReverse", {150, -300, 0}, 100, 100);
    move->moveForwardButtonAlt = Make<platform::UIButton>(kThrottle, {450, -280, 0}, 120, 160, &moveFrame->transform());
    move->moveReverseButtonAlt = Make<platform::UIButton>(kBrake, {250, -280, 0}, 120, 160, &moveFrame->transform());
    platform::GameObject* tiltFrame = platform::GameObject::Create("TiltFrame");
    tilt = tiltFrame->AddComponent<TiltButtonController>();
    tilt->tiltFrontButton = Make<platform::UIButton>(kLeanFront, {-250, -280, 0}, 140, 150, &tiltFrame->transform());
    tilt->tiltBackButton = Make<platform::UIButton>(kLeanBack, {-450, -280, 0}, 140, 150, &tiltFrame->transform());
    move->tiltFrontButton = tilt->tiltFrontButton;
    move->tiltBackButton = tilt->tiltBackButton;
    set = platform::GameObject::Create("GamePlayButtons")->AddComponent<GamePlayButtonsController>();
    set->moveButtonFrame = move;
    set->tiltButtonFrame = tilt;
    move->SetControls();
    Step();  // first frame: sizes recorded, the set disabled for the countdown
    set->ActivateButton();
  }

  void Press(const char* name) {
    ASSERT_TRUE(manager().PressControl(name)) << name;
    Step();
  }
  void Release(const char* name) {
    ASSERT_TRUE(manager().ReleaseControl(name)) << name;
    Step();
  }
  platform::UIButton& Button(const char* name) { return *static_cast<platform::UIButton*>(manager().FindControl(name)); }

  GameInput* input = nullptr;
  MoveButtonController* move = nullptr;
  TiltButtonController* tilt = nullptr;
  GamePlayButtonsController* set = nullptr;
};
