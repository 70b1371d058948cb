#include "controls/KeyboardDrive.h"

#include "platform/gui_button.h"
#include "platform/gui_manager.h"

using namespace platform;

namespace {

bool KeyHeld(KeyCode key) { return key != KeyCode::None && Input::GetKey(key); }

bool TakesInput(std::string_view control) {
  const auto* button = dynamic_cast<const UIButton*>(UIManager::instance().FindControl(control));
  return button && button->inputEnabled && button->controlState() != UIButton::CONTROL_STATE::DISABLED;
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
