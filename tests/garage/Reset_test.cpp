// The progress reset of the options screen, in the real garage and in the real game
// killed halfway: asked first, then every progress key goes at once, the progress store
// holds its first-start values a second later and, a second after that, the cloud copy
// is asked to follow and the garage starts again with the reset balances. Ghost files
// stay on disk, but with their keys gone no ghost is raced. A kill at any moment leaves
// the old progress or the reset one, never a mix.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "garage/SettingsStoreReset.h"
#include "ghost/GhostFile.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "services/CloudDevice.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Progress a player could have: balances, an unlock, a record and a ghost on level 0.
struct Progress {
  const char* key;
  int value;
};
constexpr Progress kProgress[] = {{"Cash", 5000},      {"Diamonds", 9},     {"Unlocked3", 1},
                                  {"LevelUnlocked1", 1}, {"Distance0", 420}, {"VehicleGhost0", 3}};

void StoreProgress(SettingsStore& store) {
  SettingsStore::Batch batch(store);
  for (const Progress& p : kProgress) store.SetInt(p.key, p.value);
}

class ResetTest : public GarageTest {
 protected:
  void StoreProgressAndGhost() {
    for (const Progress& p : kProgress) PlayerPrefs::SetInt(p.key, p.value);
    ghostFile = ghost_file::PathIn(Application::persistentDataPath(), 0);
    std::ofstream(ghostFile) << "a stored run";
  }
  void AskAndConfirm() {
    Tap("OptionsButton");
    Tap("ResetButton");
    ASSERT_TRUE(Shown(garage->dialogBox));
    ASSERT_EQ(Control<UIButton>("DialogBoxOkButton")->methodToInvoke, "ResetData");
    Press("DialogBoxOkButton");
  }
  std::string ghostFile;
};

TEST_F(ResetTest, NoOrTheBackKeyLeaveTheProgress) {
  StoreProgressAndGhost();
  Open();
  Tap("OptionsButton");
  Tap("ResetButton");
  EXPECT_FALSE(Shown(garage->optionScreen)) << "the question takes the options' place";
  Key(KeyCode::Escape);
  EXPECT_FALSE(Shown(garage->dialogBox));
  EXPECT_FALSE(garage->onDialog);
  EXPECT_FALSE(Application::quitRequested());
  Tap("OptionsButton");
  Tap("ResetButton");
  Tap("DialogBoxNoButton");
  Advance(3);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5000);
  EXPECT_EQ(garage, GarageManager::Instance()) << "the garage did not start again";
}

// The cloud save holds the old progress too; left there, the next start would find it
// richer and bring it back.
TEST_F(ResetTest, AtOnceNoKeyThenFirstStartValuesThenTheCloudAndTheGarageShowsTheDefaults) {
  StoreProgressAndGhost();
  const ScratchFolder cloud("reset-cloud");
  PlayerData::LoadLocalData();
  cloud_test::OtherDevice(engine, cloud / "other", cloud).Store(cloud_test::CloudTextOf(PlayerData::BuildAndroidData()));
  Database::dataLoaded = false;
  cloud_test::InstallLocalKit(engine, dataDir, cloud);
  Open();
  Advance(1);  // signed in; the cloud save and the local progress are the same
  ASSERT_EQ(garage->cash, 5000);
  const Ref<GarageManager> first = garage;  // a new garage may reuse the old one's address
  AskAndConfirm();
  for (const Progress& p : kProgress) EXPECT_FALSE(PlayerPrefs::HasKey(p.key)) << p.key;
  EXPECT_TRUE(Shown(garage->loadingScreen)) << "nothing can write the old balances back";
  EXPECT_EQ(PlayerData::GetCoins(), 5000) << "the progress store reloads a second later";

  Advance(1.0);
  EXPECT_TRUE(log.Contains("ResetSeq1: the progress store holds its first-start values"));
  EXPECT_EQ(PlayerData::GetCoins(), 0);
  EXPECT_EQ(PlayerData::GetDiamonds(), 0);
  EXPECT_FALSE(PlayerData::unlockedVehicle[3]);
  EXPECT_FALSE(PlayerData::unlockedLevel[1]);
  EXPECT_EQ(PlayerData::highscoreLevel[0], 0);
  for (int ghost : PlayerData::currentGhost) EXPECT_EQ(ghost, -1) << "no ghost is raced";

  Advance(1.0);
  ASSERT_EQ(first.get(), nullptr) << "the garage starts again";
  ASSERT_NE(GarageManager::Instance(), nullptr);
  garage = GarageManager::Instance();
  EXPECT_EQ(garage->cash, 0);
  EXPECT_EQ(garage->diamond, 0);
  EXPECT_EQ(garage->cashText->text, "0");
  EXPECT_TRUE(fs::exists(ghostFile)) << "ghost files stay on disk";
  EXPECT_FALSE(PlayerPrefs::HasKey("VehicleGhost0"));

  Advance(1.5);  // the upload's own delay
  const auto save = cloud_test::RecordOf(cloud_test::OtherDevice(engine, cloud / "other", cloud).Read());
  ASSERT_TRUE(save);
  EXPECT_EQ(save->coins, 0);
  EXPECT_EQ(save->diamonds, 0);
  EXPECT_FALSE(save->unlockedVehicle[3]);
}

TEST_F(ResetTest, TheSettingsStoreResetComponentWipesTheStoreOnItsFirstFrame) {
  PlayerPrefs::SetInt("Cash", 5000);
  GameObject::Create("Wipe")->AddComponent<SettingsStoreReset>();
  Step();
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_TRUE(log.Contains("SettingsStoreReset: every key of the settings store deleted"));
}

// The headless game resetting from the options screen, killed at random moments from
// its start to past the reset's end.
class ResetKillTest : public ::testing::Test {
 protected:
  pid_t StartGame() const {
    return StartProgram(TORVIQUE_BINARY, {"--headless", "--scene", "Garage", "--seconds", "4", "--data-dir", dir_.string(),
                                          "--script", script_.string()});
  }
  std::string Store() const { return (dir_ / "settings.sqlite3").string(); }

  // Every progress key holds its old value, or none is left.
  void ExpectOldOrReset(int round) const {
    SCOPED_TRACE("round " + std::to_string(round));
    SettingsStore store(Store());
    int kept = 0;
    for (const Progress& p : kProgress) {
      if (!store.HasKey(p.key)) continue;
      ++kept;
      EXPECT_EQ(store.GetInt(p.key), p.value) << p.key;
    }
    EXPECT_TRUE(kept == 0 || kept == static_cast<int>(std::size(kProgress))) << kept << " keys of the old progress left";
  }

  ScratchFolder dir_{"reset-kill"};
  fs::path script_ = dir_ / "reset.json";
};

TEST_F(ResetKillTest, AKillDuringTheResetLeavesTheOldOrTheResetProgress) {
  std::ofstream(script_) << R"({"actions": [{"at": 0.3, "tap": "OptionsButton"}, {"at": 0.9, "tap": "ResetButton"},)"
                         << R"( {"at": 1.5, "tap": "DialogBoxOkButton"}]})";
  {
    SettingsStore store(Store());
    StoreProgress(store);
  }
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitForProgram(StartGame()), 0);
  const auto runLength = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  {
    SettingsStore store(Store());
    ASSERT_FALSE(store.HasKey("Cash")) << "the scripted reset did not run";
  }
  std::mt19937 random(20261225);
  for (int round = 1; round <= 16; ++round) {
    {
      SettingsStore store(Store());
      StoreProgress(store);
    }
    const pid_t game = StartGame();
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, runLength.count())(random)));
    kill(game, SIGKILL);
    WaitForProgram(game);
    ExpectOldOrReset(round);
  }
}

}  // namespace
