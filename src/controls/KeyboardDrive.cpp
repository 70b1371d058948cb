#include "controls/KeyboardDrive.h"

#include "platform/gui_button.h"
#include "platform/gui_manager.h"

using namespace platform;

namespace {

bool KeyHeld(KeyCode key) { return key != KeyCode::None && Input::GetKey(key); }

// A panel over the race (paused, the result) blocks the drive buttons, and the arrows
// walk the panel instead.
bool TakesInput(std::string_view control) {
  const UIManager& gui = UIManager::instance();
  const auto* button = dynamic_cast<const UIButton*>(gui.FindControl(control));
  return button && button->inputEnabled && button->controlState() != UIButton::CONTROL_STATE::DISABLED &&
         !gui.Blocks(*button);
}

}  // namespace

void KeyboardDrive::Update() {
  held_.resize(bindings.size(), false);
  for (std::size_t i = 0; i < bindings.size(); ++i) held_[i] = Hold(bindings[i], held_[i]);
}

bool KeyboardDrive::Hold(const Binding& binding, bool held) {
  const bool keyDown = KeyHeld(binding.key) || KeyHeld(binding.alternative);
  const bool wanted = keyDown && TakesInput(binding.control);
  if (wanted == held) return held;
  UIManager& gui = UIManager::instance();
  return (wanted ? gui.PressControl(binding.control) : gui.ReleaseControl(binding.control)) ? wanted : held;
}
