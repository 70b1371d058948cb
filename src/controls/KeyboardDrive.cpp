/*
 * Compares, for each binding and frame, whether its button should be held with whether this
 * component holds it, and calls the GUI manager only when the two differ.
 */
#include "controls/KeyboardDrive.h"

#include <algorithm>

#include "platform/gui_manager.h"

using namespace platform;

namespace {

bool KeyHeld(KeyCode key) { return key != KeyCode::None && Input::GetKey(key); }

// A panel over the race (paused, the result) blocks the drive buttons, and the arrows
// walk the panel instead.
bool TakesInput(const UIButton& button) {
  return button.isActiveAndEnabled() && button.inputEnabled && button.controlState() != UIButton::CONTROL_STATE::DISABLED &&
         !UIManager::instance().Blocks(button);
}

}  // namespace

void KeyboardDrive::Update() {
  held_.resize(bindings.size());
  for (std::size_t i = 0; i < bindings.size(); ++i) Hold(bindings[i], held_[i]);
}

// A control of another type counts as not found, and an empty reference is looked up again on the
// next call.
UIButton* KeyboardDrive::Button(const Binding& binding, Held& state) {
  if (!state.button) state.button = dynamic_cast<UIButton*>(UIManager::instance().FindControl(binding.control));
  return state.button.get();
}

void KeyboardDrive::Hold(const Binding& binding, Held& state) {
  const bool keyDown = std::any_of(binding.keys.begin(), binding.keys.end(), KeyHeld);
  // A binding still held goes on after its key is up, so that the release below is reached.
  if (!keyDown && !state.held) return;
  const UIButton* button = Button(binding, state);
  const bool wanted = keyDown && button && TakesInput(*button);
  if (wanted == state.held) return;
  UIManager& gui = UIManager::instance();
  // The state changes only when the manager accepts the call, so a refused press or release is
  // tried again next frame.
  if (wanted ? gui.PressControl(binding.control) : gui.ReleaseControl(binding.control)) state.held = wanted;
}
