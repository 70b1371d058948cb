// Easing curves (Robert Penner's set, as the tween library names them).
//
// `Ease(type, start, end, t)` maps progress t in [0, 1] to a value between start and
// end; every curve returns exactly `start` at t = 0 and `end` at t = 1 (spring, back
// and elastic overshoot in between). Names are parsed case-insensitively, with the
// spellings the game's content and code use ("easeOutExpo", "easeInOutSine",
// "linear", "spring", "easeOutBack", "punch" ...). Punch is the exception: it kicks
// out by (end - start) and dies away, so it returns `start` at both ends.
// Pure functions, no state; the tween library and the GUI's list scrolling call them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace platform {

enum class EaseType {
  Linear,
  Spring,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
  Punch,
};

// Any case: "easeOutExpo" and "easeoutexpo" are the same curve.
std::optional<EaseType> ParseEase(std::string_view name);
// The canonical spelling ("easeOutExpo").
std::string_view EaseName(EaseType type);
// t is clamped to [0, 1].
float Ease(EaseType type, float start, float end, float t);
// Each axis on its own.
Vec3 Ease(EaseType type, Vec3 start, Vec3 end, float t);

}  // namespace platform
