// The scenery ridges behind the track: seamless where they repeat, inside their
// height, and keeping to the camera while sliding at their share of its speed.
#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.h"
#include "platform/gameobject.h"
#include "platform/render.h"
#include "scenes/Backdrop.h"

using namespace platform;

namespace {

using Shape = BackdropLayer::Shape;

// Gives the tests one known ridge: with a period of 200 the three periods of the mesh run from z =
// -300 to z = 300, and the height limit is 30.
BackdropLayer Layer(Shape shape) {
  BackdropLayer layer;
  layer.shape = shape;
  layer.height = 30;
  layer.period = 200;
  layer.distance = 150;  // a sample a metre apart
  layer.seed = 5;
  return layer;
}

// The ridge's top height at z; tops are the even vertices.
float TopAt(const Mesh& mesh, float z) {
  // The bound leaves the last four vertices out of the search, so that they are not taken for
  // samples of the ridge.
  for (std::size_t i = 0; i + 4 < mesh.vertices.size(); i += 2) {
    // Samples stand a metre apart, so a tolerance of 0.05 absorbs float error and still cannot
    // match two neighbours.
    if (std::abs(mesh.vertices[i].z - z) < 0.05f) return mesh.vertices[i].y;
  }
  // ADD_FAILURE rather than a fatal assertion, because those cannot be used in a function that
  // returns a value; the test fails but runs on with a height of 0.
  ADD_FAILURE() << "no ridge sample at z = " << z;
  return 0;
}

TEST(BackdropRidge, EveryShapeStaysInItsHeightAndRepeatsSeamlesslyOverThreePeriods) {
  for (Shape shape : {Shape::Hills, Shape::Forest, Shape::Peaks, Shape::Dunes}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const BackdropLayer layer = Layer(shape);
    const auto mesh = BuildRidgeMesh(layer);
    // The extremes start far outside the mesh so that the first sample replaces them. The skirt
    // starts at 0, so a value below -100 must come from a vertex.
    float lowest = 1e9f, highest = -1e9f, first = 1e9f, last = -1e9f, skirt = 0;
    for (std::size_t i = 0; i + 4 < mesh->vertices.size(); i += 2) {
      const Vec3 top = mesh->vertices[i];
      lowest = std::min(lowest, top.y), highest = std::max(highest, top.y);
      first = std::min(first, top.z), last = std::max(last, top.z);
    }
    for (const Vec3& v : mesh->vertices) skirt = std::min(skirt, v.y);
    EXPECT_LT(skirt, -100) << "the skirt hides the sky under the ridge";
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, layer.height + 1e-3f);
    EXPECT_GT(highest - lowest, layer.height * 0.3f) << "a ridge, not a flat band";
    EXPECT_FLOAT_EQ(first, -1.5f * layer.period);
    EXPECT_FLOAT_EQ(last, 1.5f * layer.period);
    // Each z and its partner 200 further on lie inside -300 to 300: 64, for instance, is compared
    // with 264. A larger z would run off the mesh and find no sample.
    for (float z : {-100.0f, -37.0f, 0.0f, 64.0f}) EXPECT_NEAR(TopAt(*mesh, z), TopAt(*mesh, z + layer.period), 1e-3f);
  }
}

TEST(BackdropRidge, OriginStaysNearTheCameraAndSlidesByItsParallaxShare) {
  struct Case {
    float parallax, fromZ, toZ;
  };
  constexpr float kPeriod = 300;
  for (const Case& c : {Case{0.3f, 0, 40}, Case{0.3f, 1000, 1250}, Case{0.0f, 20, 5000}, Case{1.0f, -80, 700},
                        Case{0.5f, 4321, 4322}}) {
    const float from = BackdropOriginZ(c.fromZ, c.parallax, kPeriod), to = BackdropOriginZ(c.toZ, c.parallax, kPeriod);
    // With the origin at most half a period from the camera, a ridge reaching 1.5 periods each way
    // still extends at least one full period on both sides of it.
    EXPECT_LE(std::abs(to - c.toZ), kPeriod / 2 + 1e-2f);
    // The pattern moved by (1 - parallax) of the camera's travel, give or take whole periods.
    const float periods = (to - from - (c.toZ - c.fromZ) * (1 - c.parallax)) / kPeriod;
    // For parallax 0.3 and a camera going from 1000 to 1250, the origin should move by 175. If it
    // moved by -125 instead, periods would be -1, which is a seamless jump; a fraction would be a
    // visible one.
    EXPECT_NEAR(periods, std::round(periods), 1e-3f) << c.parallax << " " << c.fromZ << " -> " << c.toZ;
  }
}

class BackdropSceneTest : public EngineTest {};

TEST_F(BackdropSceneTest, RidgesStandBeyondTheTrackOnTheFarSideOfTheMainCamera) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->transform().SetPosition({-12, 30, 500});
  eye->transform().SetEulerAngles({0, 90, 0});  // looking along +x at the track
  BackdropLayer layer = Layer(Shape::Hills);
  layer.distance = 150;
  layer.drop = 20;
  BuildBackdrop({layer});
  Step();
  const GameObject* ridge = GameObject::Find("Ridge");
  ASSERT_NE(ridge, nullptr);
  const Vec3 at = ridge->transform().position();
  // The yaw of 90 degrees turns the view from +z to +x, so the layer's distance is added to x,
  // giving 138, and its drop is taken from the camera's height, giving 10.
  EXPECT_NEAR(at.x, -12 + 150, 1e-3f);
  EXPECT_NEAR(at.y, 30 - 20, 1e-3f);
  EXPECT_LE(std::abs(at.z - 500), layer.period / 2);
  const auto* renderer = ridge->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->color, layer.colour);
}

}  // namespace
