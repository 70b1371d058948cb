// Drives with the keyboard by holding the on-screen drive buttons, as a finger would:
// while a binding's key is held and its button takes input, the button is pressed
// through the GUI manager; it is let go with the key, or when the button stops taking
// input (the run is over, or a panel such as the pause menu blocks it and the arrows
// move that panel's focus). Everything between the buttons and the wheels is the same
// path a touch takes.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/input.h"

class KeyboardDrive : public platform::Behaviour {
 public:
  struct Binding {
    platform::KeyCode key = platform::KeyCode::None;
    platform::KeyCode alternative = platform::KeyCode::None;
    std::string control;  // object name of the drive button it holds
  };
  std::vector<Binding> bindings;

 protected:
  void Update() override;

 private:
  // Presses or lets go of the binding's button as wanted; returns whether it is held now.
  bool Hold(const Binding& binding, bool held);

  std::vector<bool> held_;  // per binding: the button is held by this component
};
