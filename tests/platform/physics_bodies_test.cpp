// Rigid body motion: freeze constraints, the angular speed cap, explosion pushes,
// the depenetration speed, kinematic moves and fast small bodies.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics_test_scene.h"

using namespace platform;

namespace {

class PhysicsBodiesTest : public PhysicsTest {
 protected:
  Rigidbody* FloatingBox(Vec3 position = {}) {
    Rigidbody* body = DynamicBox("box", position, {1, 1, 1});
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    return body;
  }
};

TEST_F(PhysicsBodiesTest, FrozenAxesNeitherMoveNorTurn) {
  Rigidbody* body = FloatingBox({1, 2, 3});
  using C = RigidbodyConstraints;
  body->SetConstraints(C::FreezePositionX | C::FreezeRotationY | C::FreezeRotationZ);
  body->SetVelocity({4, 0, 2});
  body->AddForce({5, 0, 0}, ForceMode::Impulse);
  body->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
  Seconds(1);

  const Vec3 position = body->transform().position();
  EXPECT_FLOAT_EQ(position.x, 1);
  EXPECT_NEAR(position.z, 5, 1e-3f);
  EXPECT_NEAR(body->angularVelocity().x, 3, 1e-3f);
  EXPECT_EQ(body->angularVelocity().y, 0);
  EXPECT_EQ(body->angularVelocity().z, 0);
  // Only the turn about x is left: the box's own x axis stays the world's.
  EXPECT_NEAR(Dot(body->transform().right(), Vec3::right()), 1, 1e-4f);
}

TEST_F(PhysicsBodiesTest, AngularSpeedIsCappedAfterEverySubStep) {
  struct Case {
    float limit;  // 0: leave the default
    float expected;
  };
  for (const Case& test : std::vector<Case>{{0, 7}, {4.2f, 4.2f}, {Rigidbody::kInfinity, 50}}) {
    SCOPED_TRACE(test.limit);
    engine.DestroyAllObjects(true);
    Rigidbody* body = FloatingBox();
    if (test.limit > 0) body->SetMaxAngularVelocity(test.limit);
    body->AddTorque({50, 0, 0}, ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_NEAR(body->angularVelocity().magnitude(), test.expected, 1e-3f);
    if (test.limit == Rigidbody::kInfinity) continue;
    // The cap holds while a torque keeps pushing.
    for (int i = 0; i < 10; ++i) {
      body->AddTorque({0, 0, 200});
      FixedSteps(1);
      EXPECT_LE(body->angularVelocity().magnitude(), test.expected + 1e-3f);
    }
  }
}

TEST_F(PhysicsBodiesTest, ExplosionPushesByRadiusAndLifts) {
  struct Case {
    float radius;
    float upwards;
    Vec3 at;
    Vec3 velocity;  // after an impulse of 10 on a 1 kg body
  };
  const float lift = 10 / std::sqrt(2.0f);
  const std::vector<Case> cases = {
      {0, 0, {0, 0, 3}, {0, 0, 10}},        // no fall-off at any distance
      {0, 0, {0, 0, 30}, {0, 0, 10}},
      {5, 0, {0, 0, 3}, {0, 0, 4}},         // 1 - 3 / 5 of the full push
      {5, 0, {0, 0, 10}, {0, 0, 0}},        // beyond the radius: nothing
      {0, 3, {0, 0, 3}, {0, lift, lift}},   // seen from 3 m lower the push also lifts
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << test.radius << " at z " << test.at.z);
    engine.DestroyAllObjects(true);
    Rigidbody* body = FloatingBox(test.at);
    FixedSteps(1);
    body->AddExplosionForce(10, {0, 0, 0}, test.radius, test.upwards, ForceMode::Impulse);
    const Vec3 v = body->velocity();
    EXPECT_NEAR(v.x, test.velocity.x, 1e-3f);
    EXPECT_NEAR(v.y, test.velocity.y, 1e-3f);
    EXPECT_NEAR(v.z, test.velocity.z, 1e-3f);
  }
}

TEST_F(PhysicsBodiesTest, ForcesActAtTheCentreOfMassOrTurnTheBody) {
  Rigidbody* body = FloatingBox();
  body->SetCenterOfMass({0, 0, 1});
  EXPECT_NEAR(body->worldCenterOfMass().z, 1, 1e-5f);
  body->AddForceAtPosition({0, 2, 0}, body->worldCenterOfMass(), ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().y, 2, 1e-4f);
  EXPECT_NEAR(body->angularVelocity().magnitude(), 0, 1e-5f);
  // Pushing up ahead of the centre of mass lifts the nose: a turn about -x.
  body->AddForceAtPosition({0, 1, 0}, body->worldCenterOfMass() + Vec3{0, 0, 1}, ForceMode::Impulse);
  EXPECT_LT(body->angularVelocity().x, -0.1f);
  FixedSteps(1);
  EXPECT_NEAR(body->worldCenterOfMass().y, 3 * 0.02f, 1e-3f);
}

TEST_F(PhysicsBodiesTest, ConstantForcePushesEveryStepWhileEnabled) {
  Ground();
  Rigidbody* body = DynamicBox("hover", {0, 3, 0}, {1, 1, 1}, Quat::Euler(0, 0, 90));
  body->SetMass(2);
  auto* lift = body->gameObject().AddComponent<ConstantForce>();
  lift->relativeForce = {2 * 9.81f, 0, 0};  // the box's +x points up: it floats
  Seconds(1);
  EXPECT_NEAR(body->transform().position().y, 3, 0.01f);
  lift->SetEnabled(false);
  Seconds(1.5f);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodiesTest, ShapesTakeTheObjectScaleAlsoWhenItChanges) {
  Ground();
  Rigidbody* ball = Ball("ball", {0, 1, 0}, 0.5f);
  ball->transform().SetLocalScale({2, 2, 2});
  Seconds(1);
  EXPECT_NEAR(ball->transform().position().y, 1, 0.02f);
  ball->transform().SetLocalScale({4, 1, 1});  // a sphere takes the largest axis
  Seconds(1);
  EXPECT_NEAR(ball->transform().position().y, 2, 0.02f);
}

TEST_F(PhysicsBodiesTest, OverlapIsLeftNoFasterThanTheDepenetrationLimit) {
  Ground();
  Rigidbody* slow = DynamicBox("slow", {-3, 0.1f, 0}, {1, 1, 1});  // 0.4 m deep in the ground
  slow->SetMaxDepenetrationVelocity(1);
  Rigidbody* fast = DynamicBox("fast", {3, 0.1f, 0}, {1, 1, 1});
  Seconds(0.2f);
  EXPECT_LT(slow->transform().position().y, 0.1f + 0.2f * 1 + 0.02f);
  EXPECT_GT(fast->transform().position().y, 0.45f);
  Seconds(1);
  EXPECT_NEAR(slow->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(slow->velocity().magnitude(), 1.01f);
}

TEST_F(PhysicsBodiesTest, KinematicMovePositionCarriesWhatRestsOnIt) {
  Rigidbody* lift = DynamicBox("lift", {0, 0, 0}, {4, 1, 4});
  lift->SetIsKinematic(true);
  Rigidbody* ball = Ball("ball", {0, 1, 0}, 0.5f);
  Seconds(0.5f);
  ASSERT_NEAR(ball->transform().position().y, 1, 0.02f);
  for (int i = 1; i <= 50; ++i) {
    lift->MovePosition({0, 0.02f * i, 0});
    FixedSteps(1);
  }
  EXPECT_NEAR(lift->transform().position().y, 1, 1e-4f);
  EXPECT_NEAR(ball->transform().position().y, 2, 0.05f);
  // A Transform moved by hand teleports the body.
  lift->transform().SetPosition({0, -5, 0});
  FixedSteps(1);
  EXPECT_NEAR(lift->position().y, -5, 1e-4f);
}

TEST_F(PhysicsBodiesTest, FastSmallBallDoesNotPassThroughThinGround) {
  StaticBox("sheet", {0, 0, 0}, {10, 0.05f, 10});
  Rigidbody* ball = Ball("ball", {0, 2, 0}, 0.1f);
  ball->SetVelocity({0, -120, 0});  // 0.6 m per sub-step
  Seconds(0.5f);
  EXPECT_GT(ball->transform().position().y, 0);
}

}  // namespace
