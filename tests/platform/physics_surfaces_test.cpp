// Surfaces: friction from the two materials (changeable at run time) and the triangle
// mesh terrain that round things roll over smoothly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics_test_scene.h"

using namespace platform;

namespace {

// The crates and the slope turn by the same kTilt, so their faces lie flat on each other from the
// start. The numbers in the tests follow from the slope: a crate stays put while the averaged
// friction is above 0.36 and slides below it.
class PhysicsSurfacesTest : public PhysicsTest {
 protected:
  // A 20 degree slope (holding needs a friction above tan 20 = 0.36), downhill to +z.
  void MakeSlope(float friction) {
    slope_ = StaticBox("slope", {0, 0, 0}, {8, 1, 10}, kTilt);
    slope_->material().staticFriction = friction;
    slope_->material().dynamicFriction = friction;
  }
  Rigidbody* CrateOnSlope(float x, std::shared_ptr<PhysicMaterial> material) {
    // The offset is turned along with the box, so 1.005 is measured along the slope's normal: 0.5
    // for half the slope, 0.5 for half the crate and a 5 mm gap that keeps them from starting out
    // overlapped.
    Rigidbody* crate = DynamicBox("crate", kTilt * Vec3{x, 1.005f, 0}, {1, 1, 1}, kTilt);
    crate->gameObject().GetComponent<BoxCollider>()->SetSharedMaterial(std::move(material));
    return crate;
  }
  static std::shared_ptr<PhysicMaterial> Material(float friction) {
    return std::make_shared<PhysicMaterial>(PhysicMaterial{"crate", friction, friction});
  }
  static float Slid(const Rigidbody& crate, Vec3 start) { return Distance(crate.transform().position(), start); }

  const Quat kTilt = Quat::Euler(20, 0, 0);
  BoxCollider* slope_ = nullptr;
};

TEST_F(PhysicsSurfacesTest, FrictionIsTheAverageOfBothMaterials) {
  struct Case {
    float crate, slope;
    bool holds;
  };
  // The averages are 0.8, 0.1 and 0.5 against the 0.36 needed. The last case tells an average from
  // a product or a minimum, which would both give 0 and let the crate slide.
  for (const Case& test : std::vector<Case>{{0.8f, 0.8f, true}, {0, 0.2f, false}, {0, 1.0f, true}}) {
    SCOPED_TRACE(testing::Message() << test.crate << " on " << test.slope);
    engine.DestroyAllObjects(true);
    MakeSlope(test.slope);
    Rigidbody* crate = CrateOnSlope(0, Material(test.crate));
    const Vec3 start = crate->transform().position();
    Seconds(2);
    if (test.holds) EXPECT_LT(Slid(*crate, start), 0.03f);
    else EXPECT_GT(Slid(*crate, start), 2.0f);
  }
}

TEST_F(PhysicsSurfacesTest, OwnMaterialChangedAtRunTimeWakesAndSlidesOnlyThatCollider) {
  MakeSlope(0.5f);
  auto shared = Material(0.5f);
  Rigidbody* changed = CrateOnSlope(-2, shared);
  Rigidbody* kept = CrateOnSlope(2, shared);
  Seconds(1);
  // Put to sleep by hand, so the crate can slide only if the material change itself wakes it.
  changed->Sleep();
  const Vec3 changedStart = changed->transform().position(), keptStart = kept->transform().position();

  BoxCollider* box = changed->gameObject().GetComponent<BoxCollider>();
  // With 0 against the slope's 0.5 the average drops to 0.25, so this crate speeds up by about
  // 1.05 m/s2 and covers some 1.2 m in 1.5 seconds.
  box->material().staticFriction = 0;
  box->material().dynamicFriction = 0;
  Seconds(1.5f);

  EXPECT_GT(Slid(*changed, changedStart), 1.0f);
  EXPECT_LT(Slid(*kept, keptStart), 0.03f);
  EXPECT_FLOAT_EQ(shared->staticFriction, 0.5f);
}

TEST_F(PhysicsSurfacesTest, BallRollsOverTriangleEdgesOfAMeshWithoutBumps) {
  auto strip = std::make_shared<Mesh>();
  for (int i = 0; i <= 40; ++i) {
    strip->vertices.push_back({-2, 0, static_cast<float>(i)});
    strip->vertices.push_back({2, 0, static_cast<float>(i)});
  }
  for (std::uint32_t i = 0; i < 40; ++i) {
    const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    strip->triangles.insert(strip->triangles.end(), {a, c, b, b, c, d});  // faces up
  }
  GameObject* terrain = GameObject::Create("terrain");
  terrain->AddComponent<MeshCollider>()->SetSharedMesh(strip);
  Rigidbody* wheel = Ball("wheel", {0, 0.35f, 1}, 0.35f);
  wheel->SetMaxAngularVelocity(Rigidbody::kInfinity);
  wheel->SetVelocity({0, 0, 10});
  // Speed divided by radius, about 28.6 rad/s, leaves the touching point at rest, so friction has
  // no slip to work against. A lower spin cap would clamp this and slow the ball.
  wheel->SetAngularVelocity({10 / 0.35f, 0, 0});  // rolling forwards

  float worstBump = 0;
  for (int step = 0; step < 100; ++step) {
    FixedSteps(1);
    worstBump = std::max(worstBump, std::fabs(wheel->velocity().y));
  }
  EXPECT_LT(worstBump, 0.1f);
  EXPECT_GT(wheel->velocity().z, 9.5f);
  EXPECT_NEAR(wheel->transform().position().y, 0.35f, 0.02f);
}

}  // namespace
