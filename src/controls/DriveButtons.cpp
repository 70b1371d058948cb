/*
 * Reads and changes buttons through references that may be empty. The lists carry pointers to the
 * references, so each pointer must be valid, while the reference behind it is tested before use.
 */
#include "controls/DriveButtons.h"

namespace drive_buttons {

using platform::UIButton;

bool IsHeld(const ButtonRef& button) { return button && button->controlState() == UIButton::CONTROL_STATE::ACTIVE; }

float HeldAxis(const ButtonRef& positive, const ButtonRef& negative) {
  if (IsHeld(positive)) return 1;
  if (IsHeld(negative)) return -1;
  return 0;
}

void SetState(std::initializer_list<const ButtonRef*> buttons, UIButton::CONTROL_STATE state) {
  for (const ButtonRef* button : buttons) {
    if (*button) (*button)->SetControlState(state);
  }
}

void SetVisible(std::initializer_list<const ButtonRef*> buttons, bool visible) {
  for (const ButtonRef* button : buttons) {
    // Hide takes the opposite sense of `visible`, hence the negation.
    if (*button) (*button)->Hide(!visible);
  }
}

void SetInputEnabled(std::initializer_list<const ButtonRef*> buttons, bool enabled) {
  for (const ButtonRef* button : buttons) {
    if (*button) (*button)->inputEnabled = enabled;
  }
}

void SetSize(std::initializer_list<const ButtonRef*> buttons, float width, float height) {
  for (const ButtonRef* button : buttons) {
    if (*button) (*button)->SetSize(width, height);
  }
}

// A missing button counts as not shown, so a frame whose first button is absent reports itself
// hidden.
bool IsShown(const ButtonRef& button) { return button && !button->IsHidden(); }

}  // namespace drive_buttons
