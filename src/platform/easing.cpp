/*
 * Computes eased values between a start and an end. Ease handles the end points itself, asks Shape
 * for the curve's progress strictly between them and scales that over the distance. Many curves
 * are built from a partner: an "out" curve is its "in" curve turned around, and an "in-out" curve
 * joins half-size copies of both. One name table serves both ParseEase and EaseName, and nothing
 * here keeps state between calls.
 */
#include "platform/easing.h"

#include <array>
#include <cmath>

#include "platform/math.h"
#include "platform/text_compare.h"

namespace platform {
namespace {

using mathf::kPi;

constexpr float kBackOvershoot = 1.70158f;  // Penner's s: about 10 % overshoot
constexpr float kElasticPeriod = 0.3f;      // of one oscillation, in units of t

struct NamedEase {
  std::string_view name;
  EaseType type;
};

// A new EaseType needs an entry here and a case in Shape. Without the entry ParseEase can't find
// it and EaseName returns an empty view.
constexpr std::array kEaseNames{
    NamedEase{"linear", EaseType::Linear},
    NamedEase{"spring", EaseType::Spring},
    NamedEase{"easeInQuad", EaseType::EaseInQuad},
    NamedEase{"easeOutQuad", EaseType::EaseOutQuad},
    NamedEase{"easeInOutQuad", EaseType::EaseInOutQuad},
    NamedEase{"easeInCubic", EaseType::EaseInCubic},
    NamedEase{"easeOutCubic", EaseType::EaseOutCubic},
    NamedEase{"easeInOutCubic", EaseType::EaseInOutCubic},
    NamedEase{"easeInQuart", EaseType::EaseInQuart},
    NamedEase{"easeOutQuart", EaseType::EaseOutQuart},
    NamedEase{"easeInOutQuart", EaseType::EaseInOutQuart},
    NamedEase{"easeInQuint", EaseType::EaseInQuint},
    NamedEase{"easeOutQuint", EaseType::EaseOutQuint},
    NamedEase{"easeInOutQuint", EaseType::EaseInOutQuint},
    NamedEase{"easeInSine", EaseType::EaseInSine},
    NamedEase{"easeOutSine", EaseType::EaseOutSine},
    NamedEase{"easeInOutSine", EaseType::EaseInOutSine},
    NamedEase{"easeInExpo", EaseType::EaseInExpo},
    NamedEase{"easeOutExpo", EaseType::EaseOutExpo},
    NamedEase{"easeInOutExpo", EaseType::EaseInOutExpo},
    NamedEase{"easeInCirc", EaseType::EaseInCirc},
    NamedEase{"easeOutCirc", EaseType::EaseOutCirc},
    NamedEase{"easeInOutCirc", EaseType::EaseInOutCirc},
    NamedEase{"easeInBounce", EaseType::EaseInBounce},
    NamedEase{"easeOutBounce", EaseType::EaseOutBounce},
    NamedEase{"easeInOutBounce", EaseType::EaseInOutBounce},
    NamedEase{"easeInBack", EaseType::EaseInBack},
    NamedEase{"easeOutBack", EaseType::EaseOutBack},
    NamedEase{"easeInOutBack", EaseType::EaseInOutBack},
    NamedEase{"easeInElastic", EaseType::EaseInElastic},
    NamedEase{"easeOutElastic", EaseType::EaseOutElastic},
    NamedEase{"easeInOutElastic", EaseType::EaseInOutElastic},
    NamedEase{"punch", EaseType::Punch},
};

// Power curves: in, out and in-out of t^n.
float PowerIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// PowerIn turned around: for n = 2 and t = 0.5 it gives 1 - 0.25 = 0.75.
float PowerOut(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float PowerInOut(float t, int n) {
  // The halves meet at 0.5. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return t < 0.5f ? 0.5f * PowerIn(2 * t, n) : 0.5f + 0.5f * PowerOut(2 * t - 1, n);
}

// At t = 0 this is 2^-10, about 0.001, rather than 0, so Ease must supply the exact start.
float ExpoIn(float t) { return std::exp2(10 * (t - 1)); }
float ExpoOut(float t) { return 1 - std::exp2(-10 * t); }

// An arc of the unit circle: t = 0.6 gives 1 - 0.8 = 0.2.
float CircIn(float t) { return 1 - std::sqrt(1 - t * t); }
float CircOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }

// Four parabolic hops, each lower than the one before.
float BounceOut(float t) {
  // This is 2.75 squared, so the first parabola reaches exactly 1 at t = 1 / 2.75.
  constexpr float k = 7.5625f;
  auto hop = [&](float centre, float top) { return k * (t - centre) * (t - centre) + top; };
  if (t < 1 / 2.75f) return k * t * t;
  // `top` is the value at `centre`, the lowest point of the piece. Here the edges lie 0.5 / 2.75
  // away and add 0.25, so the piece starts and ends at 1 and joins its neighbours without a jump.
  // Changing one constant breaks that.
  if (t < 2 / 2.75f) return hop(1.5f / 2.75f, 0.75f);
  if (t < 2.5f / 2.75f) return hop(2.25f / 2.75f, 0.9375f);
  return hop(2.625f / 2.75f, 0.984375f);
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }

// Negative while t is below s / (s + 1), about 0.63 for kBackOvershoot, which is the pull back
// before the move. It is 1 at t = 1 whatever s is.
float BackIn(float t, float s) { return t * t * ((s + 1) * t - s); }
float BackOut(float t, float s) { return 1 - BackIn(1 - t, s); }

// A decaying sine that starts at 0 and settles at 1.
float ElasticOut(float t, float period) {
  // A quarter period puts the sine at -1 for t = 0, which cancels the + 1 so that the curve starts
  // at 0.
  const float shift = period / 4;
  return std::exp2(-10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}
float ElasticIn(float t, float period) { return 1 - ElasticOut(1 - t, period); }

// Overshoots and wobbles into place.
float Spring(float t) {
  // The power of 1 - t fades the sine out, and the last factor shrinks to 1, so the curve arrives
  // at 1.
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

// A kick of full amplitude that dies away back to 0.
float Punch(float t) { return std::exp2(-10 * t) * std::sin(t * 2 * kPi / kElasticPeriod); }

// Plays `in` at half size, then the same curve turned around. The halves join at 0.5 only if in(1)
// is 1. For t = 0.75 the result is 1 - 0.5 * in(0.5).
template <class Curve>
float InOut(float t, Curve in) {
  return t < 0.5f ? 0.5f * in(2 * t) : 1 - 0.5f * in(2 - 2 * t);
}

// Progress of each curve for t strictly inside (0, 1): 0 is `start`, 1 is `end`.
float Shape(EaseType type, float t) {
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::Spring: return Spring(t);
    case EaseType::EaseInQuad: return PowerIn(t, 2);
    case EaseType::EaseOutQuad: return PowerOut(t, 2);
    case EaseType::EaseInOutQuad: return PowerInOut(t, 2);
    case EaseType::EaseInCubic: return PowerIn(t, 3);
    case EaseType::EaseOutCubic: return PowerOut(t, 3);
    case EaseType::EaseInOutCubic: return PowerInOut(t, 3);
    case EaseType::EaseInQuart: return PowerIn(t, 4);
    case EaseType::EaseOutQuart: return PowerOut(t, 4);
    case EaseType::EaseInOutQuart: return PowerInOut(t, 4);
    case EaseType::EaseInQuint: return PowerIn(t, 5);
    case EaseType::EaseOutQuint: return PowerOut(t, 5);
    case EaseType::EaseInOutQuint: return PowerInOut(t, 5);
    case EaseType::EaseInSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::EaseOutSine: return std::sin(t * kPi / 2);
    case EaseType::EaseInOutSine: return 0.5f * (1 - std::cos(t * kPi));
    case EaseType::EaseInExpo: return ExpoIn(t);
    case EaseType::EaseOutExpo: return ExpoOut(t);
    case EaseType::EaseInOutExpo: return InOut(t, ExpoIn);
    case EaseType::EaseInCirc: return CircIn(t);
    case EaseType::EaseOutCirc: return CircOut(t);
    case EaseType::EaseInOutCirc: return InOut(t, CircIn);
    case EaseType::EaseInBounce: return BounceIn(t);
    case EaseType::EaseOutBounce: return BounceOut(t);
    case EaseType::EaseInOutBounce: return InOut(t, BounceIn);
    case EaseType::EaseInBack: return BackIn(t, kBackOvershoot);
    case EaseType::EaseOutBack: return BackOut(t, kBackOvershoot);
    // InOut halves the dip, so a larger s makes up for it: 1.70158 * 1.525 is about 2.595, which
    // dips by about 0.2 and ends up near 0.1, as in EaseInBack.
    case EaseType::EaseInOutBack: return InOut(t, [](float u) { return BackIn(u, kBackOvershoot * 1.525f); });
    case EaseType::EaseInElastic: return ElasticIn(t, kElasticPeriod);
    case EaseType::EaseOutElastic: return ElasticOut(t, kElasticPeriod);
    // InOut runs its curve at double speed, so a period of 0.45 here lasts 0.225 of the whole
    // tween.
    case EaseType::EaseInOutElastic: return InOut(t, [](float u) { return ElasticIn(u, kElasticPeriod * 1.5f); });
    case EaseType::Punch: return Punch(t);
  }
  // Reached only by a value outside the listed cases, which then moves linearly.
  return t;
}

}  // namespace

// Upper and lower case are treated alike; an unknown name gives nullopt, leaving the fallback to
// the caller.
std::optional<EaseType> ParseEase(std::string_view name) {
  for (const NamedEase& entry : kEaseNames) {
    if (EqualsIgnoreCase(entry.name, name)) return entry.type;
  }
  return std::nullopt;
}

std::string_view EaseName(EaseType type) {
  for (const NamedEase& entry : kEaseNames) {
    if (entry.type == type) return entry.name;
  }
  return {};
}

float Ease(EaseType type, float start, float end, float t) {
  // The end points are returned as given, not computed, so a finished tween lands
  // exactly on its target even where a curve only approaches it (expo, elastic).
  if (!(t > 0)) return start;
  // Punch is a kick away from `start` that comes back, so it finishes there and `end` only sets
  // its size and direction.
  if (t >= 1) return type == EaseType::Punch ? start : end;
  // The progress isn't clamped, so back, elastic, spring and punch curves can leave the range.
  // EaseInQuad from 10 to 20 at t = 0.5 gives 10 + 10 * 0.25 = 12.5.
  return start + (end - start) * Shape(type, t);
}

Vec3 Ease(EaseType type, Vec3 start, Vec3 end, float t) {
  // All axes share the same progress, so the point stays on the straight line through `start` and
  // `end`, even when it overshoots.
  return {Ease(type, start.x, end.x, t), Ease(type, start.y, end.y, t), Ease(type, start.z, end.z, t)};
}

}  // namespace platform
