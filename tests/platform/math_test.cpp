/*
 * Checks quaternion rotations: which way a positive turn goes, in what order Euler angles combine,
 * and the range of the angles read back. Results are compared as turned vectors or as the angle
 * between two rotations, because different Euler triples can stand for the same rotation.
 */
#include "platform/math.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(MathTest, PositiveTurnAboutXTurnsUpIntoForward) {
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::up(), Vec3::forward());
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  const Quat q = Quat::Euler(30, 40, 50);
  // The rightmost factor acts on the vector first: 50 degrees about z, then 30 about x, then 40
  // about y.
  const Quat manual = Quat::AngleAxis(40, Vec3::up()) * Quat::AngleAxis(30, Vec3::right()) *
                      Quat::AngleAxis(50, Vec3::forward());
  ExpectNear(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-30, 0, 0}, {0, -90, 0}, {0, 0, 350}, {45, 180, -45}, {89, 10, 20}};
  for (const Vec3& degrees : cases) {
    const Vec3 back = Quat::Euler(degrees).eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    // The angles may differ from those put in, as -30 comes back as 330, so the rotations are
    // compared instead.
    EXPECT_LT(Angle(Quat::Euler(back), Quat::Euler(degrees)), 0.05f);
  }
  ExpectNear(Quat::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0});
}

}  // namespace
