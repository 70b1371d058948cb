// End to end: the real windowed `torvique` under a virtual X server starts and runs
// whatever OpenAL Soft finds: with no output device it says so and plays on silently.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SoundDeviceTest : public ::testing::Test {
 protected:
  SoundDeviceTest() : dir_(fs::temp_directory_path() / ("torvique-sound-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~SoundDeviceTest() override { fs::remove_all(dir_); }

  static bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

  // A short real-time race with OpenAL Soft configured by `alsoftConfig`; exit code and output.
  std::pair<int, std::string> RunWindowed(const std::string& alsoftConfig) {
    const fs::path config = dir_ / "alsoft.conf";
    std::ofstream(config) << alsoftConfig;
    // The system's GL, D-Bus and sound libraries keep allocations to process exit; a
    // sanitizer build must not count those as the game's leaks.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 ALSOFT_CONF=" + config.string() +
                                " xvfb-run -a -s '-screen 0 1280x720x24' " + TORVIQUE_BINARY + " --data-dir " +
                                (dir_ / "data").string() + " --scene TestTrack --bot smart --seconds 2 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }

  fs::path dir_;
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

}  // namespace
