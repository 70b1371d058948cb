// Hinge joints: free swing, limits (in either order), the spring, and joints between
// two bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics_test_scene.h"

using namespace platform;

namespace {

class PhysicsJointsTest : public PhysicsTest {
 protected:
  // A 2 m bar lying along +z from a hinge about x at its near end; gravity swings the
  // far end down, which turns the bar positively about x.
  HingeJoint* HingedBar(Rigidbody* connected = nullptr) {
    Rigidbody* bar = DynamicBox("bar", {0, 5, 1}, {0.2f, 0.2f, 2});
    auto* hinge = bar->gameObject().AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0, -1});
    hinge->SetAxis(Vec3::right());
    hinge->SetConnectedBody(connected);
    return hinge;
  }
  // The largest angle seen over two seconds, and the angle at the end.
  std::pair<float, float> Swing(const HingeJoint& hinge) {
    float largest = 0;
    for (int i = 0; i < 100; ++i) {
      FixedSteps(1);
      largest = std::max(largest, std::fabs(hinge.angle()));
    }
    return {largest, hinge.angle()};
  }
};

TEST_F(PhysicsJointsTest, LimitsHoldTheSwingInEitherOrder) {
  struct Case {
    const char* name;
    std::function<void(HingeJoint&)> configure;
    float largestAtMost;
    float endsAt;
  };
  const auto limited = [](float min, float max) {
    return [min, max](HingeJoint& h) {
      h.useLimits = true;
      h.limits = {min, max};
    };
  };
  const std::vector<Case> cases = {
      {"free", [](HingeJoint&) {}, 180, 90},
      {"limited", limited(-30, 30), 31, 30},
      {"limited, reversed", limited(30, -30), 31, 30},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    engine.DestroyAllObjects(true);
    HingeJoint* hinge = HingedBar();
    test.configure(*hinge);
    const auto [largest, end] = Swing(*hinge);
    EXPECT_LE(largest, test.largestAtMost);
    if (test.endsAt == 90) {
      EXPECT_GT(largest, 120);  // it swung through the bottom
    } else {
      EXPECT_NEAR(end, test.endsAt, 1.5f);
    }
    // The hinge end stays where it was.
    const Transform& bar = hinge->transform();
    const Vec3 pivot = bar.TransformPoint(hinge->anchor());
    EXPECT_NEAR(pivot.y, 5, 0.01f);
    EXPECT_NEAR(pivot.z, 0, 0.01f);
  }
}

TEST_F(PhysicsJointsTest, SpringHoldsTheBarNearItsTarget) {
  HingeJoint* hinge = HingedBar();
  hinge->useSpring = true;
  hinge->spring = {500, 50, 10};
  Seconds(2);
  // Gravity's 9.81 N m against 500 N m per radian bends it about one more degree.
  EXPECT_NEAR(hinge->angle(), 11, 1);
}

TEST_F(PhysicsJointsTest, JointToAKinematicBodyHangsFromIt) {
  Rigidbody* post = DynamicBox("post", {0, 5, -0.2f}, {0.2f, 0.2f, 0.2f});
  post->SetIsKinematic(true);
  HingeJoint* hinge = HingedBar(post);
  hinge->useLimits = true;
  hinge->limits = {0, 45};
  const auto [largest, end] = Swing(*hinge);
  EXPECT_LE(largest, 46);
  EXPECT_NEAR(end, 45, 1.5f);
  EXPECT_EQ(hinge->connectedBody(), post);
}

}  // namespace

// A fast ball is swept between sub-steps, and Bullet keeps the swept contact with the
// ground until the next step. The ground going before then must take that contact
// along: a joint made next wakes whatever the ball touches, and would otherwise reach
// for the freed ground.
TEST_F(PhysicsJointsTest, AJointMadeJustAfterTheGroundWentTouchesNothingOfIt) {
  for (const float height : {0.3f, 0.5f, 0.7f, 0.9f, 1.1f}) {
    SCOPED_TRACE(height);
    BoxCollider* ground = StaticBox("ground", {0, -0.05f, 0}, {20, 0.1f, 20});
    Rigidbody* ball = Ball("ball", {0, height, 0}, 0.1f);
    FixedSteps(1);
    ball->SetVelocity({0, -40, 0});
    Destroy(&ground->gameObject());
    FixedSteps(1);  // the swept ball meets the ground in this step; the ground goes at its end
    ball->gameObject().AddComponent<HingeJoint>()->SetAxis(Vec3::right());
    FixedSteps(2);
    EXPECT_LT(ball->transform().position().y, height);
    Destroy(&ball->gameObject());
    FixedSteps(1);
  }
}
