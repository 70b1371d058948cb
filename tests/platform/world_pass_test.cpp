// The sky is drawn after the opaque world and before the translucent one: it must still
// show only where nothing opaque stands, and what follows it must be drawn as itself.
// The drawing half needs a display, so the test runs itself again under a virtual X
// server (as the colour filter's test does) and reads the verdict.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/render.h"
#include "platform/window.h"
#include "support/Picture.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 180;
constexpr Color kSky{0.1f, 0.3f, 0.9f, 1};
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreenGlass{0.1f, 0.9f, 0.1f, 0.5f};

using Rgb = std::array<int, 3>;

MeshRenderer& Block(const char* name, Vec3 at, Vec3 size, Color colour) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition(at);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->material().shader = "Unlit/Color";
  renderer->material().color = colour;
  renderer->meshSize = size;
  return *renderer;
}

// The pixel (top-down rows) where `world` lands.
Rgb PixelAt(const Picture& picture, const Camera& camera, Vec3 world) {
  const Vec3 screen = camera.WorldToScreenPoint(world);
  return picture.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
}

// Run only as the child of the test below, with a display.
TEST(WorldPassDrawing, DISABLED_SkyFillsOnlyTheUncoveredPixelsAndGlassIsDrawnOverIt) {
  std::string error;
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  auto window = Window::Open(options, error);  // before the engine: its renderer frees GL objects first
  ASSERT_TRUE(window) << error;
  const fs::path file = fs::temp_directory_path() / ("torvique-sky-" + std::to_string(::getpid()) + ".png");
  {
    EngineConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.headless = false;
    Engine engine(config);
    ASSERT_TRUE(StartGraphics(engine, {.offscreen = true, .samples = 4}, error)) << error;
    GameObject* eye = GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = kSky;
    camera->horizonColor = kSky;
    eye->transform().SetPosition({0, 0, -6});
    Block("Wall", {-1, 0, 0}, {2, 2, 2}, kRed);
    // Nearer than the wall, half over it and half over the open sky.
    Block("Glass", {1, 0, -2}, {1.5f, 1, 0.2f}, kGreenGlass);
    engine.Frame(1.0 / 60.0);
    ASSERT_TRUE(SaveScreenshot(engine, file.string(), error)) << error;

    const Picture picture = LoadPicture(file);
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
  fs::remove(file);
}

TEST(WorldPass, SkyFillsOnlyTheUncoveredPixelsAndGlassIsDrawnOverIt) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("WorldPassDrawing.*");
}

}  // namespace
