// The keys of the four drive controls and the back key, as the player has bound them.
#pragma once

#include <string>

#include "platform/input.h"

enum class BoundControl { Throttle, Brake, TiltForward, TiltBack, Back };

class KeyBindings {
 public:
  // The key bound to `control` now.
  static platform::KeyCode Key(BoundControl control);
  // The key as the instructions and the options screen show it ("→", "Esc", "W").
  static std::string KeyLabel(BoundControl control);
};
