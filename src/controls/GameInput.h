// The race's input values: the one channel from the drive buttons (and the tutorial)
// to the vehicle controller, which reads these and nothing else.
#pragma once

#include "platform/singleton.h"

class GameInput : public platform::SceneSingleton<GameInput> {
 public:
  float forwardBackward = 0;  // +1 throttle, -1 brake/reverse, 0 neither
  float rightLeft = 0;        // +1 lean forward, -1 lean back, 0 neither
  bool isInputActive = true;  // false stops the buttons and the vehicle's updates; cleared for good at the end of a run

  void MoveForward() { forwardBackward = 1; }
  void MoveBackward() { forwardBackward = -1; }
  void MoveStop() { forwardBackward = 0; }
  void TiltRight() { rightLeft = 1; }
  void TiltLeft() { rightLeft = -1; }
  void TiltStop() { rightLeft = 0; }

  float ForwardBackward() const { return forwardBackward; }
  void SetForwardBackward(float value) { forwardBackward = value; }
  float RightLeft() const { return rightLeft; }
  void SetRightLeft(float value) { rightLeft = value; }
};
