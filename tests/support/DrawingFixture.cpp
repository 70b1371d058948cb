/*
 * Opens a hidden window for each test, draws engines into it and turns their frames into pictures
 * by way of PNG files in a scratch folder. SetUp makes no engine, so a test calls StartEngine
 * before DrawFrame, which uses the engine unchecked.
 */
#include "support/DrawingFixture.h"

#include <unistd.h>

#include "platform/graphics.h"

using namespace platform;

void DrawingTest::SetUp() {
  std::string error;
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  window = Window::Open(options, error);
  ASSERT_TRUE(window) << error;
  // The process id keeps test processes running side by side out of each other's frames.
  scratchDir = std::filesystem::temp_directory_path() / ("torvique-drawing-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratchDir);
}

void DrawingTest::TearDown() {
  engine.reset();  // before the window: its renderer needs the GL context to free what it made
  window.reset();
  // Still empty when the window failed to open, since the assertion in SetUp returns before the
  // folder is named.
  if (scratchDir.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratchDir, ignored);
}

void DrawingTest::StartEngine(int samples) {
  // Frees the old engine before the new one is constructed, so the two never share the window.
  engine.reset();
  EngineConfig config;
  config.screenWidth = kWidth;
  config.screenHeight = kHeight;
  config.headless = false;
  engine = std::make_unique<Engine>(config);
  std::string error;
  ASSERT_TRUE(StartGraphics(*engine, {.offscreen = true, .samples = samples}, error)) << error;
}

Picture DrawingTest::DrawFrame(const std::string& name) {
  engine->Frame(1.0 / 60.0);
  const std::filesystem::path file = scratchDir / (name + ".png");
  std::string error;
  EXPECT_TRUE(SaveScreenshot(*engine, file.string(), error)) << error;
  return LoadPicture(file);
}

platform::MeshRenderer& Block(const char* name, platform::Vec3 at, platform::Vec3 size, platform::Color colour,
                              int layer) {
  platform::GameObject* object = platform::GameObject::Create(name);
  object->SetLayer(layer);
  object->transform().SetPosition(at);
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->material().shader = "Unlit/Color";
  renderer->material().color = colour;
  renderer->meshSize = size;
  return *renderer;
}
