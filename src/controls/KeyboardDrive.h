// Drives with the keyboard by holding the on-screen drive buttons, as a finger would:
// while a binding's key is held and its button takes input, the button is pressed
// through the GUI manager; it is let go with the key, or when the button stops taking
// input (the run is over, or a panel such as the pause menu blocks it and the arrows
// move that panel's focus). Everything between the buttons and the wheels is the same
// path a touch takes. The race scene gives it the player's bound keys when it is built.
// A frame with no key held costs a key look-up per key of a binding; a button is looked up by
// name once, when a key first wants it.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gui_button.h"
#include "platform/handle.h"
#include "platform/input.h"

class KeyboardDrive : public platform::Behaviour {
 public:
  struct Binding {
    std::vector<platform::KeyCode> keys;  // any of them holds the button
    std::string control;  // object name of the drive button it holds
  };
  std::vector<Binding> bindings;

 protected:
  void Update() override;

 private:
  struct Held {
    platform::Ref<platform::UIButton> button;  // none: the scene has no such button
    bool held = false;  // the button is held by this component
  };
  // Presses or lets go of the binding's button as wanted.
  void Hold(const Binding& binding, Held& state);
  platform::UIButton* Button(const Binding& binding, Held& state);

  std::vector<Held> held_;  // per binding
};
