// End to end: where the real game keeps what it writes. Without --data-dir the desktop
// options go to the XDG config folder and the progress and log to the XDG data folder;
// an options store an earlier game left in the data folder moves over on the first
// start, values and all. With --data-dir everything stays in that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/settings.h"
#include "progress/DesktopOptions.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class InstallFoldersTest : public ::testing::Test {
 protected:
  CommandResult Run(const std::string& arguments) const {
    return RunCommand("env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + home().string() + " " +
                      std::string(TORVIQUE_BINARY) + " --headless --scene TestTrack --seconds 0.5 " + arguments +
                      " 2>&1");
  }
  fs::path home() const { return dir_ / "home"; }
  fs::path dataFolder() const { return home() / ".local" / "share" / "torvique"; }
  fs::path configFolder() const { return home() / ".config" / "torvique"; }
  const fs::path& dir() const { return dir_; }

 private:
  ScratchFolder dir_{"folders"};
};

TEST_F(InstallFoldersTest, OptionsLeftInTheDataFolderMoveToTheConfigFolderOnTheFirstStart) {
  fs::create_directories(dataFolder());
  platform::SettingsStore((dataFolder() / DesktopOptions::kFileName).string()).SetInt("FrameCap", 120);
  const CommandResult run = Run("");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(fs::exists(dataFolder() / DesktopOptions::kFileName));
  EXPECT_EQ(DesktopOptions::ReadFile(configFolder().string()).frameCap, 120);
  EXPECT_TRUE(fs::exists(dataFolder() / "torvique.log"));
}

TEST_F(InstallFoldersTest, ARunOnItsOwnDataFolderWritesNothingElsewhere) {
  const fs::path data = dir() / "scratch-data";
  fs::create_directories(data);
  platform::SettingsStore((data / DesktopOptions::kFileName).string()).SetInt("FrameCap", 30);
  const CommandResult run = Run("--data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(fs::exists(home())) << "the player's own folders are untouched";
  EXPECT_EQ(DesktopOptions::ReadFile(data.string()).frameCap, 30);
}

}  // namespace
