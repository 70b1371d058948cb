/*
 * Gives each test a data folder of its own, starts the engine on it and deletes it afterwards.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <unistd.h>

namespace {

std::filesystem::path MakeDataDir() {
  static std::atomic<int> counter{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("torvique-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // An earlier process with the same id may have left this folder behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

platform::EngineConfig TestConfig(const std::filesystem::path& dataDir) {
  platform::EngineConfig config;
  config.dataDir = dataDir.string();
  return config;
}

}  // namespace

// Members are built in declaration order, so the folder exists before the engine is configured
// with it.
EngineTest::EngineTest() : dataDir(MakeDataDir()), engine(TestConfig(dataDir)) { engine.SetInputSource(&input); }

EngineTest::~EngineTest() {
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
