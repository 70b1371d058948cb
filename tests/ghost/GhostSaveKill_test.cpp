// Killing the game while it saves a ghost: whatever moment the kill lands on, the
// level's ghost file reads back as a recording (or is not there), and the ghost
// vehicle key never names a run whose file is missing or unreadable. The headless game
// races a record run on World3 again and again and is killed with SIGKILL at random
// moments, some of them while the ghost file's temporary copy is being written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ghost/GhostFile.h"
#include "platform/settings.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kLevel = 2;  // World3, where the smart bot's run ends well before the clock does
constexpr int kKills = 24;

class GhostSaveKillTest : public ::testing::Test {
 protected:
  GhostSaveKillTest() : dir_(fs::temp_directory_path() / ("torvique-ghost-kill-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~GhostSaveKillTest() override { fs::remove_all(dir_); }

  // The headless game racing World3 in Single mode, its output thrown away.
  pid_t StartGame() const {
    return StartProgram(TORVIQUE_BINARY,
                        {"--headless", "--scene", "World3", "--bot", "smart", "--seconds", "100", "--data-dir", dir_.string()});
  }

  // Every run is a record again: the stored distance is forgotten. With `keepGhost` the
  // run replaces the last one's file; without, it writes the first file and key.
  void ForgetRecord(bool keepGhost) const {
    platform::SettingsStore store(Store());
    store.SetInt("Distance" + std::to_string(kLevel), 0);
    if (keepGhost) return;
    store.DeleteKey("VehicleGhost" + std::to_string(kLevel));
    fs::remove(ghost_file::PathIn(dir_.string(), kLevel));
  }

  bool TemporaryCopyExists() const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir_, ignored)) {
      if (entry.path().filename().string().starts_with(".ghost")) return true;
    }
    return false;
  }

  // Kills the game once the ghost file's temporary copy appears (or the game ends),
  // a few microseconds to two milliseconds later.
  void KillWhileSaving(pid_t pid, std::mt19937& random) const {
    while (!TemporaryCopyExists() && waitpid(pid, nullptr, WNOHANG) == 0) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
    kill(pid, SIGKILL);
  }

  void ExpectFileAndKeyAgree(int round) const {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string file = ghost_file::PathIn(dir_.string(), kLevel);
    std::string error;
    const bool readable = ghost_file::Load(file, &error).has_value();
    EXPECT_TRUE(readable || !fs::exists(file)) << "the file is there but does not read back: " << error;
    const int vehicle = platform::SettingsStore(Store()).GetInt("VehicleGhost" + std::to_string(kLevel), -1);
    EXPECT_TRUE(readable || vehicle < 0) << "the key names vehicle " << vehicle << " but the file: " << error;
  }

  std::string Store() const { return (dir_ / "settings.sqlite3").string(); }

  fs::path dir_;
};

TEST_F(GhostSaveKillTest, AKilledSaveLeavesAReadableFileAndNoKeyWithoutIt) {
  // One whole run first: it saves, and its length spreads the random kills over a run.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitForProgram(StartGame()), 0);
  const auto runLength = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ExpectFileAndKeyAgree(0);
  ASSERT_GE(platform::SettingsStore(Store()).GetInt("VehicleGhost" + std::to_string(kLevel), -1), 0);

  std::mt19937 random(20261225);
  for (int round = 1; round <= kKills; ++round) {
    ForgetRecord(round / 2 % 2 == 0);
    const pid_t game = StartGame();
    if (round % 2 == 0) {
      KillWhileSaving(game, random);
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::uniform_int_distribution<long>(0, runLength.count() + runLength.count() / 10)(random)));
      kill(game, SIGKILL);
    }
    WaitForProgram(game);
    ExpectFileAndKeyAgree(round);
  }
}

}  // namespace
