// Progress bars: a sprite filled from its left edge to a fraction of its width.
//
// The value is a fraction from 0 (empty) to 1 (full); values outside are clamped, and
// a value that is not a number (0 / 0 from an empty tank) reads as empty.
#pragma once

#include <cmath>

#include "platform/gui_sprite.h"

namespace platform {

// Clamps to 0..1; NaN becomes 0.
inline float ClampFraction(float value) { return std::isnan(value) ? 0.0f : mathf::Clamp01(value); }

class UIProgressBar : public SpriteRoot {
 public:
  float Value() const { return value_; }
  void SetValue(float value) { value_ = ClampFraction(value); }

 private:
  float value_ = 0;
};

}  // namespace platform
