#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"

// A fresh headless engine per test, with scripted input, a temporary data folder and
// its log lines captured.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  // Objects go before the test's own members, which their callbacks may still use.
  void TearDown() override { engine.DestroyAllObjects(true); }

  // One 60 Hz frame, or `count` of them.
  void Step(int count = 1) { engine.RunFrames(count, 1.0 / 60.0); }
  // Runs frames until `seconds` of game time have passed.
  void Advance(double seconds) { engine.RunFor(seconds, 1.0 / 60.0); }

  std::filesystem::path dataDir;
  platform::LogCapture log;
  platform::ManualInput input;
  platform::Engine engine;
};
