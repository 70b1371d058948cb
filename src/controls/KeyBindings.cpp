#include "controls/KeyBindings.h"

using platform::KeyCode;

KeyCode KeyBindings::Key(BoundControl control) {
  switch (control) {
    case BoundControl::Throttle: return KeyCode::RightArrow;
    case BoundControl::Brake: return KeyCode::LeftArrow;
    case BoundControl::TiltForward: return KeyCode::UpArrow;
    case BoundControl::TiltBack: return KeyCode::DownArrow;
    case BoundControl::Back: return KeyCode::Escape;
  }
  return KeyCode::None;
}

std::string KeyBindings::KeyLabel(BoundControl control) {
  switch (Key(control)) {
    case KeyCode::RightArrow: return "\u2192";
    case KeyCode::LeftArrow: return "\u2190";
    case KeyCode::UpArrow: return "\u2191";
    case KeyCode::DownArrow: return "\u2193";
    case KeyCode::Escape: return "Esc";
    default: return "?";
  }
}
