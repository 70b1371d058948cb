// The stats screen of the real garage: the summary line and the asset total for a fresh
// store and for a rich one, checked against totals worked out by hand from the price
// rules; the total sent through the game-services manager to the desktop's services
// kit's "Assets" leaderboard at every garage start; the Stats
// button opening the panel and a tap closing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "platform/content_folder.h"
#include "scenes/ServicesBuilder.h"
#include "services/LocalGameStart.h"
#include "services/UniversalGameServicesManager.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

// The premium vehicles every store holds unlocked, never upgraded: [13], [16], [18],
// [20], [25], [29], priced 7.99, 10.99, 12.99, 14.99, 24.99 and 39.99, each counted
// at 1000 coins per whole unit: 7000 + 10000 + 12000 + 14000 + 24000 + 39000 = 106000.
constexpr int kPremiumTotal = 106000;
const std::string kPremiumLine = " [13] 0.0.0.0.0 [16] 0.0.0.0.0 [18] 0.0.0.0.0 [20] 0.0.0.0.0 [25] 0.0.0.0.0 [29] 0.0.0.0.0";

class StatsTest : public GarageTest {
 protected:
  // The desktop's services kit on a scratch cloud folder, signed in as "Hill Climber"
  // by the game-services manager before the garage opens, as the boot scene leaves it.
  void SignIn() {
    std::ofstream(dataDir / "account.json") << R"({"name": "Hill Climber"})";
    InstallLocalServices(engine, dataDir, cloudDir);
    UniversalGameServicesManager& manager = EnsureGameServicesManager(platform::ContentFolder());
    for (int frame = 0; frame < 10 && !manager.serviceInitialized; ++frame) Step();
    ASSERT_TRUE(manager.serviceInitialized);
  }
  // Steps until the services have answered `count` score submissions.
  void WaitForScores(std::size_t count) {
    for (int frame = 0; frame < 10 && log.Count(kScoreKept) < count; ++frame) Step();
    ASSERT_EQ(log.Count(kScoreKept), count);
  }
  // The line without its prefix and date, which must have the fixed form.
  static std::string AfterDate(const std::string& line, const std::string& prefix) {
    const std::regex form("^" + prefix + R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \| (.*)$)");
    std::smatch match;
    if (!std::regex_match(line, match, form)) return "no prefix and date in: " + line;
    return match[1];
  }
  // The signed-in player's part of the line: identifier and name.
  static std::string PlayerPrefix() {
    const platform::LocalPlayer player = platform::Services::Current().Player();
    return std::regex_replace(player.id + " | " + player.displayName + " | ", std::regex(R"([.^$|()\[\]{}*+?\\])"),
                              R"(\$&)");
  }

  static constexpr const char* kScoreKept = "Request to submit score finished successfully.";
  ScratchFolder scratch{"stats-cloud"};
  fs::path cloudDir = scratch / "cloud";
  CloudRecords cloud{cloudDir, "Hill Climber"};
};

// A fresh store, nobody signed in:
//   coins 0; level 0 unlocked (best 0, unlock price 0); vehicle 0 free and not
//   upgraded (the garage marks its missing suspension -1); the premium vehicles above.
//   Total 0 + 0 + 0 + 106000 = 106000.
TEST_F(StatsTest, AFreshStoreShowsItsStartingLineAndTotal) {
  Open();
  const std::string line = garage->CalculateData();
  EXPECT_EQ(AfterDate(line, "Unauthenticated_User"),
            "C : 0 | T : [0]0 | V : [0] 0.-1.0.0.0" + kPremiumLine + " | S : " + std::to_string(kPremiumTotal));
  EXPECT_EQ(garage->totalAsset, kPremiumTotal);
  EXPECT_TRUE(log.Contains("SubmitScore. Init? : False")) << "the garage start offered the total to the leaderboard";
  EXPECT_TRUE(log.Contains("Service UnInit"));
}

// A rich store, signed in. Upgrade steps cost base x 1.4^level in single precision,
// cut down to a multiple of 20; the fuel tank's base is 0.6 x base, truncated.
//   item                          worked out                                  adds
//   coins                         12345                                       12345
//   levels 0, 1, 2 unlocked       0 + 2000 + 5000 (bests 2350, 1800, 640)       7000
//   [0] free, base 100, 3.-1.2.1.0   engine 100+140+180, tire 100+140, drive 100  760
//   [1] 2500 coins, not upgraded  2500                                         2500
//   [4] locked, all levels 0      absent                                          0
//   [5] locked, 16000 coins, base 220, engine 1   16000 + 220                 16220
//   [9] 400 diamonds, base 360, 1.1.0.0.2  4000 + 360 + 360 + tank(216) 200+300  5220
//   premium vehicles              as above                                   106000
//   total                                                                    150045
TEST_F(StatsTest, ARichStoreShowsEveryLevelAndVehicleAndItsTotal) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
           {"Cash", 12345},      {"LevelUnlocked1", 1}, {"LevelUnlocked2", 1}, {"Distance0", 2350},
           {"Distance1", 1800},  {"Distance2", 640},    {"Unlocked1", 1},      {"Unlocked9", 1},
           {"Engine0", 3},       {"Wheel0", 2},         {"WheelDrive0", 1},    {"Engine9", 1},
           {"Suspension9", 1},   {"Gas9", 2}}) {
    PlayerPrefs::SetInt(key, value);
  }
  Open();
  // Locked vehicles carry levels only when a cloud copy brought them.
  const std::vector<int> none{0, 0, 0, 0, 0}, engineOne{1, 0, 0, 0, 0};
  ASSERT_TRUE(PlayerData::UpdateUpgradeLevel(4, none));
  ASSERT_TRUE(PlayerData::UpdateUpgradeLevel(5, engineOne));
  const std::string line = garage->CalculateData();
  EXPECT_EQ(AfterDate(line, PlayerPrefix()),
            "C : 12345 | T : [0]2350 [1]1800 [2]640 | V : [0] 3.-1.2.1.0 [1] 0.0.0.0.0 [5] 1.0.0.0.0 [9] 1.1.0.0.2" +
                kPremiumLine + " | S : 150045");
  EXPECT_EQ(garage->totalAsset, 150045);
}

// Every garage start sends the total of that moment to the Assets leaderboard, which
// keeps the best of them.
TEST_F(StatsTest, EveryGarageStartSubmitsTheTotalToTheAssetsLeaderboard) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  PlayerPrefs::SetInt("Cash", 500);
  Open();
  ASSERT_NO_FATAL_FAILURE(WaitForScores(1));
  EXPECT_EQ(cloud.Best("leaderboard_assets"), 500 + kPremiumTotal);
  for (const auto& [coins, best] : std::vector<std::pair<int, int>>{{800, 800}, {100, 800}}) {
    PlayerData::SetCoins(coins);
    platform::SceneManager::LoadScene("Garage");
    engine.LoadPendingScene();
    Step();
    ASSERT_NO_FATAL_FAILURE(WaitForScores(log.Count("SubmitScore. Init? : True")));
    EXPECT_EQ(cloud.Best("leaderboard_assets"), best + kPremiumTotal) << "after a start with " << coins << " coins";
  }
  EXPECT_EQ(log.Count("SubmitScore. Init? : True"), 3u) << "one submission per garage start";
}

// The Stats button opens the panel with the line of this moment; a tap anywhere closes
// the screen and its panel.
TEST_F(StatsTest, TheStatsButtonOpensThePanelAndATapClosesIt) {
  Open();
  ASSERT_TRUE(Tappable("StatsButton"));
  Tap("StatsButton");
  ASSERT_TRUE(Shown(garage->statsScreen));
  ASSERT_TRUE(Shown(garage->statsText));
  EXPECT_NE(garage->statsText->text.find("| S : " + std::to_string(kPremiumTotal)), std::string::npos)
      << garage->statsText->text;
  EXPECT_FALSE(Tappable("OptionsButton")) << "the panel keeps the garage behind it";
  const platform::Vec2 middle{640, 360};
  input.SetMouse(middle, 0, true);
  Step();
  input.SetMouse(middle, 0, false);
  Step();
  EXPECT_FALSE(Shown(garage->statsScreen));
  EXPECT_FALSE(Shown(garage->statsText));
  EXPECT_TRUE(Tappable("OptionsButton"));
}

}  // namespace
