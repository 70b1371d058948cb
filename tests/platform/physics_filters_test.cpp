// Who touches whom: the layer matrix, an object's layer changed at run time, pairs of
// colliders switched off, and the layer masks of ray casts and overlap tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics_test_scene.h"

using namespace platform;

namespace {

class PhysicsFiltersTest : public PhysicsTest {
 protected:
  // The box starts exactly resting, its centre half its height above the ground. Its layer is set
  // after the body exists, so the change has to reach the collider already made.
  Rigidbody* RestingBox(int layer) {
    Rigidbody* box = DynamicBox("box", {0, 0.5f, 0}, {1, 1, 1});
    box->gameObject().SetLayer(layer);
    return box;
  }
};

TEST_F(PhysicsFiltersTest, LayerPairSwitchedOffFallsThroughAndOnAgainCarries) {
  Ground()->gameObject().SetLayer(LayerMask::Coin);
  Rigidbody* box = RestingBox(LayerMask::Wheel);
  // Long enough for the box to fall asleep, which is the point of the next part: switching the
  // pair off must also wake a resting body, or it would hang in the air.
  Seconds(3);
  ASSERT_TRUE(box->IsSleeping());
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f);

  Physics::IgnoreLayerCollision(LayerMask::Wheel, LayerMask::Coin);
  // Asked with the layers in the opposite order, since a pair has no direction.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::Coin, LayerMask::Wheel));
  Seconds(0.5f);
  EXPECT_LT(box->transform().position().y, -0.5f);

  Physics::IgnoreLayerCollision(LayerMask::Wheel, LayerMask::Coin, false);
  // The box is below the ground by now and falling. It must be lifted clear and its speed cleared
  // before the ground can catch it again.
  box->transform().SetPosition({0, 2, 0});
  box->SetVelocity(Vec3::zero());
  Seconds(1.5f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsFiltersTest, ObjectLayerChangedAtRunTimeTakesEffect) {
  // The pair is off from the start, but the box is still on Default and so rests; later only its
  // own layer changes, not the matrix.
  Physics::IgnoreLayerCollision(LayerMask::Wheel, LayerMask::Coin);
  Ground()->gameObject().SetLayer(LayerMask::Coin);
  Rigidbody* box = RestingBox(LayerMask::Default);
  Seconds(1);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f);
  box->gameObject().SetLayer(LayerMask::Wheel);
  Seconds(0.5f);
  EXPECT_LT(box->transform().position().y, -0.5f);
}

TEST_F(PhysicsFiltersTest, IgnoredColliderPairPassesThroughWhileOthersStillCollide) {
  BoxCollider* ground = Ground();
  BoxCollider* shelf = StaticBox("shelf", {0, 2, 0}, {4, 0.2f, 4});
  Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.5f);
  auto* sphere = ball->gameObject().GetComponent<SphereCollider>();
  Physics::IgnoreCollision(*sphere, *shelf);
  // Again asked in the opposite order to the one it was set in.
  EXPECT_TRUE(Physics::GetIgnoreCollision(*shelf, *sphere));
  EXPECT_FALSE(Physics::GetIgnoreCollision(*ground, *sphere));
  Seconds(1.5f);
  // The shelf at y = 2 lies between the ball and the ground. Ending at 0.5 shows both halves: the
  // shelf was passed and the ground still held.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsFiltersTest, RayCastHitsTheNearestColliderOnAMaskedLayer) {
  const int layers[] = {LayerMask::Default, LayerMask::Coin, LayerMask::Gas};
  for (int i = 0; i < 3; ++i) {
    // The boxes stand at z = 2, 4 and 6, so their near faces are at 1.5, 3.5 and 5.5, the
    // distances expected below.
    StaticBox("box" + std::to_string(i), {0, 0, 2.0f * (i + 1)}, {1, 1, 1})->gameObject().SetLayer(layers[i]);
  }
  struct Case {
    std::uint32_t mask;
    float maxDistance;
    const char* hit;  // null: no hit
    float distance;
  };
  // The Coin ray limited to 3 misses because that box begins at 3.5, and a mask of 0 selects no
  // layer at all.
  const std::vector<Case> cases = {
      {Physics::kAllLayers, Physics::kInfinity, "box0", 1.5f},
      {1u << LayerMask::Coin, Physics::kInfinity, "box1", 3.5f},
      {1u << LayerMask::Gas | 1u << LayerMask::Coin, Physics::kInfinity, "box1", 3.5f},
      {1u << LayerMask::Gas, Physics::kInfinity, "box2", 5.5f},
      {1u << LayerMask::Coin, 3, nullptr, 0},
      {0, Physics::kInfinity, nullptr, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << test.mask << " up to " << test.maxDistance);
    RaycastHit hit;
    // The direction has length 3 on purpose: distances must still come back in metres, 1.5 for the
    // first box and not 0.5.
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit, test.maxDistance, test.mask);
    ASSERT_EQ(found, test.hit != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->name(), test.hit);
    EXPECT_NEAR(hit.distance, test.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, test.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
}

TEST_F(PhysicsFiltersTest, RayCastSeesAStaticColliderAsItIsTurnedAndMoved) {
  Transform& box = StaticBox("box", {0, 0, 0}, {1, 1, 1})->transform();
  // Straight down past the box's side face, inside the reach of its turned corners.
  const auto hitsBesideTheFace = [] {
    RaycastHit hit;
    // The ray passes at x = 0.6, z = 0. The unturned box reaches only 0.5 there, turned by 45
    // degrees its corner reaches 0.71, and by 10 degrees just 0.51. Moved by 0.3 its face is at
    // 0.8.
    return Physics::Raycast({0.6f, 5, 0}, Vec3::down(), hit, 10, Physics::kAllLayers);
  };
  struct Case {
    Vec3 position;
    float turn;  // degrees about the up axis
    bool hit;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, 0, false}, {{0, 0, 0}, 45, true},  {{0, 0, 0}, 10, false},
      {{0, 0, 0}, 90, false}, {{0, 0, 0}, 135, true}, {{0.3f, 0, 0}, 0, true},
      {{5, 0, 0}, 45, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "at x " << test.position.x << ", turned " << test.turn);
    box.SetPosition(test.position);
    box.SetEulerAngles({0, test.turn, 0});
    // Asked before any step has run, so a ray must see the new transform at once; the second check
    // shows that the step does not undo it.
    EXPECT_EQ(hitsBesideTheFace(), test.hit);
    FixedSteps(1);
    EXPECT_EQ(hitsBesideTheFace(), test.hit);
  }
}

TEST_F(PhysicsFiltersTest, OverlapSphereFindsCollidersAndTriggersOnMaskedLayers) {
  StaticBox("near", {0, 0, 1.5f}, {1, 1, 1})->gameObject().SetLayer(LayerMask::Coin);
  BoxCollider* trigger = StaticBox("trigger", {0, 0, -1.5f}, {1, 1, 1});
  trigger->SetIsTrigger(true);
  trigger->gameObject().SetLayer(LayerMask::Gas);
  StaticBox("far", {0, 0, 5}, {1, 1, 1});
  Rigidbody* body = Ball("ball", {1.5f, 0, 0}, 0.5f);
  body->SetUseGravity(false);

  const auto names = [](const std::vector<Collider*>& colliders) {
    std::vector<std::string> result;
    for (const Collider* c : colliders) result.push_back(c->name());
    return result;
  };
  using Names = std::vector<std::string>;
  // The near surfaces are all 1 m from the origin, so a radius of 1.2 reaches them and 0.9 does
  // not. The lists are compared in order, here the order in which the objects were made. No step
  // runs in this test, so new colliders must be found at once.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.2f)), (Names{"near", "trigger", "ball"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.2f, 1u << LayerMask::Gas)), (Names{"trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.9f)), (Names{}));
  // This small sphere lies wholly inside the ball without crossing its surface, and that must
  // count as an overlap.
  ASSERT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.1f).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.1f).front()->attachedRigidbody(), body);
}

}  // namespace
