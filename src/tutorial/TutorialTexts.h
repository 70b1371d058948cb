// What the tutorial says at each step. The instructions name the on-screen buttons;
// with key hints on (the desktop) the instructions that ask for a button also name its
// key as the player has bound it, in brackets: "Hold Throttle Button (Right arrow) to
// move forward".
#pragma once

#include <string>

#include "controls/KeyBindings.h"

enum class TutorialLine {
  MoveForward,   // Start and Throttle, until the throttle tap
  JumpRamp,      // after the throttle tap
  GoBackward,    // Reverse
  JumpAgain,     // Jump
  TiltBackward,  // TiltFront
  TiltForward,   // TiltBack
  Success,       // Done
  SuccessTitle,  // Done, on the second label
};

// The line as shown, with the key hint when `keyHints` is set.
std::string TutorialText(TutorialLine line, bool keyHints);
