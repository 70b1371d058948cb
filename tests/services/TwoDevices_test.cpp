// Two data folders sharing one cloud folder are two phones of one player: the real game,
// headless. A races (which uploads its progress at the race's end); B then starts in the
// garage, and its first synchronisation lets the richer progress win, ghost runs and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "ghost/GhostFile.h"
#include "platform/content_folder.h"
#include "platform/settings.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;

// Progress A had before its race: a balance, a bought vehicle with an upgrade, a level.
struct Key {
  const char* name;
  int value;
};
constexpr Key kEarlierProgress[] = {{"Cash", 3000}, {"Diamonds", 4}, {"Unlocked3", 1}, {"Engine3", 2},
                                    {"Wheel3", 1},  {"LevelUnlocked1", 1}};
// What travels with the progress from one device to the other.
constexpr const char* kCarried[] = {"Cash", "Diamonds", "Unlocked3", "Engine3", "Wheel3", "LevelUnlocked1", "Distance0"};

constexpr const char* kRaceSeconds = "200";  // the smart bot's race on World1 ends (fuel) well before
constexpr const char* kGarageSeconds = "6";  // first sync, the comparison and the apply

class TwoDevicesTest : public ::testing::Test {
 protected:
  TwoDevicesTest() {
    fs::create_directories(a_);
    fs::create_directories(b_);
  }

  // The game on `device` for `seconds`, from `scene`.
  void Run(const fs::path& device, std::string_view scene, std::string_view seconds, std::string_view more = {}) const {
    std::string command = TORVIQUE_BINARY;
    for (std::string_view part : {std::string_view(" --headless --data-dir "), std::string_view(device.native()),
                                  std::string_view(" --cloud-dir "), std::string_view(cloud_.native()),
                                  std::string_view(" --scene "), scene, std::string_view(" --seconds "), seconds,
                                  std::string_view(" "), more, std::string_view(" 2>&1")}) {
      command += part;
    }
    const CommandResult run = RunCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.out;
  }
  void Race(const fs::path& device) const { Run(device, "World1", kRaceSeconds, "--bot smart"); }
  void StartGarage(const fs::path& device) const { Run(device, "Garage", kGarageSeconds); }

  static std::string Store(const fs::path& device) { return (device / "settings.sqlite3").string(); }
  static void StoreKeys(const fs::path& device, std::span<const Key> keys) {
    SettingsStore store(Store(device));
    for (const Key& key : keys) store.SetInt(key.name, key.value);
  }
  static int Read(const fs::path& device, const char* key) { return SettingsStore(Store(device)).GetInt(key, -1); }

  ScratchFolder root_{"two-devices"};
  const fs::path a_ = root_ / "A", b_ = root_ / "B", cloud_ = root_ / "cloud";
};

TEST_F(TwoDevicesTest, WhatARaceEarnsOnOneDeviceIsOnTheOtherAfterItsFirstSynchronisation) {
  StoreKeys(a_, kEarlierProgress);
  // A's own run on level 2, as a ghost race would have left it.
  const Key ghost[] = {{"VehicleGhost2", 3}};
  StoreKeys(a_, ghost);
  fs::copy_file(platform::ContentFolder() / "rivals" / "World3" / "0.nrbf", a_ / "ghost2.txt");
  Race(a_);
  ASSERT_GT(Read(a_, "Cash"), 3000) << "the race paid out on A";
  ASSERT_GT(Read(a_, "Distance0"), 0);

  StartGarage(b_);
  for (const char* key : kCarried) EXPECT_EQ(Read(b_, key), Read(a_, key)) << key;
  EXPECT_EQ(Read(b_, "VehicleGhost2"), 3);
  const auto runOnA = ghost_file::Load((a_ / "ghost2.txt").string(), nullptr);
  const auto runOnB = ghost_file::Load((b_ / "ghost2.txt").string(), nullptr);
  ASSERT_TRUE(runOnA && runOnB) << "the ghost run reached B";
  EXPECT_EQ(runOnB->bodyPosX, runOnA->bodyPosX);
  EXPECT_EQ(runOnB->time, runOnA->time);
}

// The richer side wins both ways: B, ahead, keeps its own and sends it up, and A then
// takes B's at its next start.
TEST_F(TwoDevicesTest, TheRicherDeviceKeepsItsProgressAndThePoorerOneTakesIt) {
  Race(a_);
  const int earnedOnA = Read(a_, "Cash");
  ASSERT_GT(earnedOnA, 0);
  const Key richer[] = {{"Cash", earnedOnA + 50000}, {"Unlocked5", 1}};
  StoreKeys(b_, richer);

  StartGarage(b_);
  EXPECT_EQ(Read(b_, "Cash"), earnedOnA + 50000) << "B kept its own";
  EXPECT_EQ(Read(b_, "Distance0"), -1) << "B took nothing of A's";

  StartGarage(a_);
  EXPECT_EQ(Read(a_, "Cash"), earnedOnA + 50000);
  EXPECT_EQ(Read(a_, "Unlocked5"), 1);
}

// A scratch run (a test's, say) on a data folder of its own keeps its cloud there
// unless told which to share, so its uploads never overwrite the player's cloud save.
TEST_F(TwoDevicesTest, ARunOnItsOwnDataFolderKeepsItsCloudSaveThere) {
  const fs::path xdg = root_ / "xdg";
  std::string command = "XDG_DATA_HOME=";
  for (std::string_view part : {std::string_view(xdg.native()), std::string_view(" " TORVIQUE_BINARY),
                                std::string_view(" --headless --scene World1 --bot smart --seconds "),
                                std::string_view(kRaceSeconds), std::string_view(" --data-dir "),
                                std::string_view(a_.native()), std::string_view(" 2>&1")}) {
    command += part;
  }
  const CommandResult run = RunCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(fs::exists(a_ / "cloud")) << "the race's upload went to the data folder's own cloud";
  EXPECT_FALSE(fs::exists(xdg / "torvique" / "cloud")) << "the player's cloud folder was touched";
}

}  // namespace
