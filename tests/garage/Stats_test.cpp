// The stats screen of the real garage: the summary line and the asset total for a fresh
// store and for a rich one, checked against totals worked out by hand from the price
// rules; the total sent to the "Assets" leaderboard at every garage start; the Stats
// button opening the panel and a tap closing it.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "support/garage_test_scene.h"

namespace {

using platform::PlayerPrefs;

// Signed in as the given player (or not at all), keeping every score it is sent.
class RecordingKit : public platform::ServicesKit {
 public:
  RecordingKit(bool signedIn, std::vector<std::pair<std::string, long long>>& scores)
      : signedIn_(signedIn), scores_(scores) {}
  bool Available() const override { return true; }
  void Authenticate(bool) override {}
  bool Authenticated() const override { return signedIn_; }
  platform::LocalPlayer Player() const override { return {"P-4711", "Hill Climber"}; }
  bool CloudAvailable() const override { return false; }
  void ReportScore(std::string_view key, std::int64_t score, platform::ServicesCompletion) override {
    scores_.emplace_back(key, score);
  }

 private:
  bool signedIn_;
  std::vector<std::pair<std::string, long long>>& scores_;
};

// The premium vehicles every store holds unlocked, never upgraded: [13], [16], [18],
// [20], [25], [29], priced 7.99, 10.99, 12.99, 14.99, 24.99 and 39.99, each counted
// at 1000 coins per whole unit: 7000 + 10000 + 12000 + 14000 + 24000 + 39000 = 106000.
constexpr int kPremiumTotal = 106000;
const std::string kPremiumLine = " [13] 0.0.0.0.0 [16] 0.0.0.0.0 [18] 0.0.0.0.0 [20] 0.0.0.0.0 [25] 0.0.0.0.0 [29] 0.0.0.0.0";

class StatsTest : public GarageTest {
 protected:
  void SignIn(bool signedIn) {
    engine.Get<platform::Services>().Install(std::make_unique<RecordingKit>(signedIn, scores));
  }
  // The line without its prefix and date, which must have the fixed form.
  static std::string AfterDate(const std::string& line, const std::string& prefix) {
    const std::regex form("^" + prefix + R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \| (.*)$)");
    std::smatch match;
    if (!std::regex_match(line, match, form)) return "no prefix and date in: " + line;
    return match[1];
  }

  std::vector<std::pair<std::string, long long>> scores;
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
  EXPECT_TRUE(log.Contains("services: not signed in; score 106000 for leaderboard_assets dropped"))
      << "the garage start offered the total to the leaderboard";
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
  SignIn(true);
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
  EXPECT_EQ(AfterDate(line, "P-4711 \\| Hill Climber \\| "),
            "C : 12345 | T : [0]2350 [1]1800 [2]640 | V : [0] 3.-1.2.1.0 [1] 0.0.0.0.0 [5] 1.0.0.0.0 [9] 1.1.0.0.2" +
                kPremiumLine + " | S : 150045");
  EXPECT_EQ(garage->totalAsset, 150045);
}

// Every garage start sends the total of that moment to the Assets leaderboard.
TEST_F(StatsTest, EveryGarageStartSubmitsTheTotalToTheAssetsLeaderboard) {
  SignIn(true);
  PlayerPrefs::SetInt("Cash", 500);
  Open();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0], (std::pair<std::string, long long>{"leaderboard_assets", 500 + kPremiumTotal}));
  PlayerData::SetCoins(800);
  platform::SceneManager::LoadScene("Garage");
  engine.LoadPendingScene();
  Step();
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[1].second, 800 + kPremiumTotal);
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
