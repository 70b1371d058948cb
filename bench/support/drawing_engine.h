// The engine as the drawing benchmarks run it in their own process: not headless, at
// a fixed screen size, on a data folder of the benchmark's own.
#pragma once

#include <filesystem>

#include "platform/engine.h"

namespace bench_support {

inline platform::EngineConfig DrawingEngineConfig(const std::filesystem::path& dataDir, int width, int height) {
  platform::EngineConfig config;
  config.dataDir = dataDir.string();
  config.screenWidth = width;
  config.screenHeight = height;
  config.headless = false;
  return config;
}

}  // namespace bench_support
