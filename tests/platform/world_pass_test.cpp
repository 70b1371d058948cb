// The sky is drawn after the opaque world and before the translucent one: it must still
// show only where nothing opaque stands, and what follows it must be drawn as itself.
// The drawing half needs a display, so the test runs itself again under a virtual X
// server (as the colour filter's test does) and reads the verdict.
#include <gtest/gtest.h>

#include <array>

#include "platform/render.h"
#include "support/DrawingFixture.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

constexpr Color kSky{0.1f, 0.3f, 0.9f, 1};
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreenGlass{0.1f, 0.9f, 0.1f, 0.5f};

using Rgb = std::array<int, 3>;

// The pixel (top-down rows) where `world` lands.
Rgb PixelAt(const Picture& picture, const Camera& camera, Vec3 world) {
  const Vec3 screen = camera.WorldToScreenPoint(world);
  return picture.At(static_cast<int>(screen.x), picture.height - 1 - static_cast<int>(screen.y));
}

using WorldPassDrawing = DrawingTest;

// Run only as the child of the test below, with a display.
TEST_F(WorldPassDrawing, DISABLED_SkyFillsOnlyTheUncoveredPixelsAndGlassIsDrawnOverIt) {
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  GameObject* eye = GameObject::Create("Main Camera");
  auto* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = kSky;
  camera->horizonColor = kSky;
  eye->transform().SetPosition({0, 0, -6});
  Block("Wall", {-1, 0, 0}, {2, 2, 2}, kRed);
  // Nearer than the wall, half over it and half over the open sky.
  Block("Glass", {1, 0, -2}, {1.5f, 1, 0.2f}, kGreenGlass);

  const Picture picture = DrawFrame("sky");
  ASSERT_TRUE(picture.pixels && picture.width == kWidth && picture.height == kHeight);
  const Rgb sky = PixelAt(picture, *camera, {-2.5f, 2.5f, 4});
  const Rgb wall = PixelAt(picture, *camera, {-1.5f, 0, -1});
  const Rgb glassOverSky = PixelAt(picture, *camera, {1.5f, 0, -2.1f});
  EXPECT_GT(sky[2], sky[0] + 100) << "the sky where nothing stands";
  EXPECT_GT(wall[0], wall[2] + 100) << "the sky must not cover the wall: " << wall[0] << " " << wall[1] << " " << wall[2];
  // Half green glass over the blue sky: both show.
  EXPECT_GT(glassOverSky[1], sky[1] + 60) << glassOverSky[0] << " " << glassOverSky[1] << " " << glassOverSky[2];
  EXPECT_GT(glassOverSky[2], 60);
}

TEST(WorldPass, SkyFillsOnlyTheUncoveredPixelsAndGlassIsDrawnOverIt) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("WorldPassDrawing.*");
}

}  // namespace
