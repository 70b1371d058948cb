// The engine as the drawing benchmarks run it in their own process: not headless, at
// a fixed screen size, on a data folder of the benchmark's own, drawing into one hidden
// window the whole program shares.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/window.h"

namespace bench_support {

inline platform::EngineConfig DrawingEngineConfig(const std::filesystem::path& dataDir, int width, int height) {
  platform::EngineConfig config;
  config.dataDir = dataDir.string();
  config.screenWidth = width;
  config.screenHeight = height;
  config.headless = false;
  return config;
}

// One hidden window for the whole program: its GL context outlives every engine. The
// first call decides its size.
inline platform::Window* SharedWindow(int width, int height, std::string& error) {
  static std::unique_ptr<platform::Window> window = [&] {
    platform::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    return platform::Window::Open(options, error);
  }();
  return window.get();
}

}  // namespace bench_support
