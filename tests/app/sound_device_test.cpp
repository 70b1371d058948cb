// End to end: the real windowed `torvique` under a virtual X server starts and runs
// whatever OpenAL Soft finds: with no output device it says so and plays on silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "support/RunCommand.h"
#include "support/VirtualDisplay.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class SoundDeviceTest : public ::testing::Test {
 protected:
  // A short real-time race with OpenAL Soft configured by `alsoftConfig`; exit code and output.
  std::pair<int, std::string> RunWindowed(const std::string& alsoftConfig) {
    const fs::path config = dir_ / "alsoft.conf";
    std::ofstream(config) << alsoftConfig;
    const CommandResult run = RunCommand("ALSOFT_CONF=" + config.string() + " " + UnderVirtualDisplay() +
                                         TORVIQUE_BINARY + " --data-dir " + (dir_ / "data").string() +
                                         " --scene TestTrack --bot smart --seconds 2 2>&1");
    return {run.exitCode, run.out};
  }

  ScratchFolder dir_{"sound"};
};

TEST_F(SoundDeviceTest, WithNoOutputDeviceTheGameStartsAndUsesTheNullBackend) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto [code, out] = RunWindowed("[general]\ndrivers=no_such_driver\n");
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("sound: null backend (no output device opens), the game plays on silently"), std::string::npos) << out;
}

TEST_F(SoundDeviceTest, WithADeviceTheGameSaysItPlaysThroughOpenAl) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto [code, out] = RunWindowed("[general]\ndrivers=null\n");
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("sound: OpenAL Soft on \""), std::string::npos) << out;
}

// An ALSA device that cannot open makes ALSA and OpenAL Soft print their complaints on
// any machine; the console keeps only the game's sound line, the log file keeps ALSA's.
TEST_F(SoundDeviceTest, TheSoundLibrariesComplaintsStayOffTheConsole) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto [code, out] = RunWindowed("[general]\ndrivers=alsa\n[alsa]\ndevice=no_such_pcm\n");
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("sound: null backend (no output device opens)"), std::string::npos) << out;
  for (const char* noise : {"ALSA lib", "AL lib:", "no_such_pcm"}) EXPECT_EQ(out.find(noise), std::string::npos) << out;
  std::ifstream file(dir_ / "data" / "torvique.log");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("sound: ALSA "), std::string::npos) << log;
}

}  // namespace
