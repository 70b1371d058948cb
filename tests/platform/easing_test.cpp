// Easing curves: exact end points, no jumps next to them, known values in between, and
// the names content uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/easing.h"

using namespace platform;

namespace {

// Walks the enum by number, so it relies on the values from Linear to Punch having no gaps. A
// curve declared after Punch would be left out of the tests that use this list.
std::vector<EaseType> AllCurves() {
  std::vector<EaseType> all;
  for (int i = static_cast<int>(EaseType::Linear); i <= static_cast<int>(EaseType::Punch); ++i) {
    all.push_back(static_cast<EaseType>(i));
  }
  return all;
}

// Goes by the name, so a new in-out curve joins the halfway test as soon as its name has this
// prefix.
bool IsInOut(EaseType type) { return EaseName(type).starts_with("easeInOut"); }

constexpr float kStart = 2;  // an offset start catches curves that forget it
constexpr float kEnd = 6;

TEST(Easing, EveryCurveStartsAndEndsExactlyAndClampsProgress) {
  for (EaseType type : AllCurves()) {
    SCOPED_TRACE(std::string(EaseName(type)));
    const float last = type == EaseType::Punch ? kStart : kEnd;  // punch returns home
    // EXPECT_EQ allows no tolerance: the end values must come back as they were passed in, since
    // start plus a scaled range can be off by a rounding step.
    EXPECT_EQ(Ease(type, kStart, kEnd, 0), kStart);
    EXPECT_EQ(Ease(type, kStart, kEnd, 1), last);
    EXPECT_EQ(Ease(type, kStart, kEnd, -0.5f), kStart);
    EXPECT_EQ(Ease(type, kStart, kEnd, 1.5f), last);
    EXPECT_EQ(Ease(type, 0.1f, 0.3f, 1), type == EaseType::Punch ? 0.1f : 0.3f);  // not 0.1 + 0.2
  }
}

TEST(Easing, NoCurveJumpsNextToItsEnds) {
  constexpr float range = kEnd - kStart;
  for (EaseType type : AllCurves()) {
    SCOPED_TRACE(std::string(EaseName(type)));
    const float last = type == EaseType::Punch ? kStart : kEnd;
    // One millionth is small but still distinct from the end points in a float, also just below 1,
    // so this reaches the curve's formula and not the exact end value. The tolerance is 1% of the
    // range, 0.04 here, which admits an exponential curve that begins at 1 / 1024 of the way.
    EXPECT_NEAR(Ease(type, kStart, kEnd, 1e-6f), kStart, 0.01f * range);
    EXPECT_NEAR(Ease(type, kStart, kEnd, 1 - 1e-6f), last, 0.01f * range);
  }
}

TEST(Easing, InOutCurvesPassTheMiddleHalfway) {
  for (EaseType type : AllCurves()) {
    if (!IsInOut(type)) continue;
    SCOPED_TRACE(std::string(EaseName(type)));
    EXPECT_NEAR(Ease(type, kStart, kEnd, 0.5f), 4.0f, 1e-5f);
  }
}

TEST(Easing, KnownValuesInBetween) {
  struct Case {
    EaseType type;
    float t;
    float progress;  // of the way from start to end
  };
  // The in-out curves run the in curve at double speed over half the range: quad at 0.25 is 0.5 *
  // 0.5^2 = 0.125, and expo at 0.25 is half of 1 / 32. The bounce first touches the end at 1 /
  // 2.75 and drops back to 0.75 midway to its next touch at 2 / 2.75.
  const Case cases[] = {
      {EaseType::Linear, 0.25f, 0.25f},
      {EaseType::EaseInQuad, 0.5f, 0.25f},
      {EaseType::EaseOutQuad, 0.5f, 0.75f},
      {EaseType::EaseInOutQuad, 0.25f, 0.125f},
      {EaseType::EaseInOutQuad, 0.75f, 0.875f},
      {EaseType::EaseInCubic, 0.5f, 0.125f},
      {EaseType::EaseInOutCubic, 0.25f, 0.0625f},
      {EaseType::EaseInSine, 0.5f, 1 - std::sqrt(0.5f)},
      {EaseType::EaseOutSine, 0.5f, std::sqrt(0.5f)},
      {EaseType::EaseInExpo, 0.5f, 1.0f / 32},
      {EaseType::EaseOutExpo, 0.5f, 1 - 1.0f / 32},
      {EaseType::EaseInOutExpo, 0.25f, 1.0f / 64},
      {EaseType::EaseOutBounce, 1 / 2.75f, 1},
      {EaseType::EaseOutBounce, 1.5f / 2.75f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.type)) + " at " + std::to_string(c.t));
    // A progress of 0.25 becomes 2 + 4 * 0.25 = 3, so a curve that ignores the start value fails.
    EXPECT_NEAR(Ease(c.type, kStart, kEnd, c.t), kStart + (kEnd - kStart) * c.progress, 1e-5f);
  }
}

TEST(Easing, OvershootingCurvesLeaveTheRangeAndPunchKicks) {
  // Samples from 0.01 to 0.99 and leaves out the clamped ends. The result is never below 0,
  // because the search starts there.
  auto peak = [](EaseType type) {
    float highest = 0;
    for (int i = 1; i < 100; ++i) highest = std::max(highest, Ease(type, 0, 1, static_cast<float>(i) / 100));
    return highest;
  };
  for (EaseType type : {EaseType::Spring, EaseType::EaseOutBack, EaseType::EaseOutElastic}) {
    SCOPED_TRACE(std::string(EaseName(type)));
    EXPECT_GT(peak(type), 1.05f);
  }
  EXPECT_LT(Ease(EaseType::EaseInBack, 0, 1, 0.2f), 0.0f);  // pulls back first
  // Punch ends where it began, at 0, so only its peak shows that it moved.
  EXPECT_GT(peak(EaseType::Punch), 0.5f);
}

TEST(Easing, ParsesEveryNameInAnyCase) {
  for (EaseType type : AllCurves()) {
    const std::string name(EaseName(type));
    std::string lower = name, upper = name;
    // The cast to unsigned char is required: tolower and toupper are undefined for negative char
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseEase(name), type) << name;
    EXPECT_EQ(ParseEase(lower), type) << lower;
    EXPECT_EQ(ParseEase(upper), type) << upper;
  }
}

TEST(Easing, ParsesTheNamesTheGameUses) {
  // The spellings are written out on purpose. The round trip through EaseName would still pass if
  // a curve were renamed, while content that uses the old name would break.
  const std::pair<const char*, EaseType> used[] = {
      {"easeInSine", EaseType::EaseInSine},       {"easeOutSine", EaseType::EaseOutSine},
      {"easeInQuad", EaseType::EaseInQuad},       {"easeOutQuad", EaseType::EaseOutQuad},
      {"easeInOutQuad", EaseType::EaseInOutQuad}, {"easeInExpo", EaseType::EaseInExpo},
      {"easeOutExpo", EaseType::EaseOutExpo},     {"easeInOutExpo", EaseType::EaseInOutExpo},
      {"EASEINOUTEXPO", EaseType::EaseInOutExpo}, {"easeoutexpo", EaseType::EaseOutExpo},
      {"spring", EaseType::Spring},               {"linear", EaseType::Linear},
      {"easeOutBack", EaseType::EaseOutBack},     {"easeInOutCubic", EaseType::EaseInOutCubic},
      {"punch", EaseType::Punch},
  };
  for (const auto& [name, type] : used) EXPECT_EQ(ParseEase(name), type) << name;
  // Only letter case may differ: an empty name, a mere prefix, an extra letter and added spaces
  // each give a result that tests as false.
  for (const char* bad : {"", "easeOut", "easeOutExpoo", "ease Out Expo"}) EXPECT_FALSE(ParseEase(bad)) << bad;
}

TEST(Easing, VectorsEaseEachAxis) {
  // Quad at 0.5 is a quarter of the way: x goes 0 + 4 * 0.25 = 1, z goes -4 + 4 * 0.25 = -3, and y
  // has equal ends and must not move.
  const Vec3 v = Ease(EaseType::EaseInQuad, Vec3{0, 10, -4}, Vec3{4, 10, 0}, 0.5f);
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 10);
  EXPECT_FLOAT_EQ(v.z, -3);
}

}  // namespace
