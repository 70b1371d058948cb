#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/window.h"
#include "support/Picture.h"

// Tests that look at drawn pixels: a small hidden window whose GL context outlives every
// engine drawn in it (an engine's renderer frees its GL objects when it goes), an engine
// that draws offscreen, and a scratch folder for the frames read back. They need a
// display, so they run as disabled child tests under a virtual X server (VirtualDisplay.h).
class DrawingTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;  // pixels

  void SetUp() override;
  void TearDown() override;

  // Replaces the engine with a fresh one drawing offscreen with `samples` per pixel.
  void StartEngine(int samples);
  // Draws one frame and reads it back from a screenshot named `name`.
  Picture DrawFrame(const std::string& name);

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Engine> engine;
  std::filesystem::path scratchDir;
};

// An unlit box of `colour` centred at `at`, for the drawing tests to look for.
platform::MeshRenderer& Block(const char* name, platform::Vec3 at, platform::Vec3 size, platform::Color colour,
                              int layer = platform::LayerMask::Default);
