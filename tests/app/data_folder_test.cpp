// End to end: the real game and its data folder. One game per folder; a file-size limit
// or a store it can only read keeps the game running, and it says why nothing is saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/settings.h"
#include "platform/storage.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  // A headless race on the test track; `limit` is put in front of the game (a shell
  // command such as "ulimit -f 16").
  CommandResult Race(const std::string& limit = "true") const {
    return RunCommand("bash -c '" + limit + " && exec " + std::string(TORVIQUE_BINARY) + " --headless --data-dir " +
                      dir_.string() + " --scene TestTrack --seconds 0.5' 2>&1");
  }

  static nlohmann::json SaveProblem(const std::string& out) {
    const auto start = out.rfind("\n{");
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1))["values"]["saveProblem"];
  }

  std::string store() const { return (dir_ / "settings.sqlite3").string(); }
  const fs::path& dir() const { return dir_; }

 private:
  ScratchFolder dir_{"folder"};
};

TEST_F(DataFolderTest, ASecondGameOnTheSameFolderIsRefused) {
  {
    platform::DataFolderLock running;
    ASSERT_TRUE(running.Claim(dir().string()));
    const CommandResult second = Race();
    EXPECT_EQ(second.exitCode, 3) << second.out;
    EXPECT_NE(second.out.find("is in use by another running game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.out;
    EXPECT_FALSE(fs::exists(store()));  // it stopped before touching the progress
  }
  const CommandResult alone = Race();
  EXPECT_EQ(alone.exitCode, 0) << alone.out;
  EXPECT_TRUE(SaveProblem(alone.out).is_null());
}

TEST_F(DataFolderTest, AFileSizeLimitDoesNotEndTheGame) {
  platform::SettingsStore(store()).SetInt("Cash", 777);
  const CommandResult limited = Race("ulimit -f 16");  // too small for the store's journal
  EXPECT_EQ(limited.exitCode, 0) << limited.out;
  EXPECT_EQ(SaveProblem(limited.out), "the file size limit is reached") << limited.out;
  EXPECT_EQ(platform::SettingsStore(store()).GetInt("Cash"), 777);
}

TEST_F(DataFolderTest, AStoreThatCanOnlyBeReadIsNamedOnScreen) {
  platform::SettingsStore(store()).SetInt("Cash", 777);
  std::fstream(store(), std::ios::binary | std::ios::in | std::ios::out).seekp(18).put('\x03');  // a newer format
  const CommandResult run = Race();
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(SaveProblem(run.out), "the settings file is from a newer version") << run.out;
}

}  // namespace
