#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/report.h"
#include "race/GameManager.h"
#include "scenes/DriveBotSetup.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"
#include "vehicle/VehicleReference.h"

namespace {

using Phase = GarageManager::Phase;
using RaceMode = GarageManager::RaceMode;
using platform::KeyCode;

constexpr double kLongestRaceSeconds = 400;
constexpr int kBoughtCar = 1;

// The whole game in this process, as a player goes through it: the garage, a race
// driven by the smart bot through the on-screen buttons, and back.
class GarageEndToEndTest : public GarageTest {
 protected:
  GarageEndToEndTest() { DriveBotSetup::Add(DriveBot::Mode::Smart); }

  static std::string Scene() { return platform::SceneManager::GetActiveSceneName(); }

  // Taps a mode button and waits for its race to start; true when `scene` runs.
  void StartRace(const char* modeButton, const std::string& scene) {
    Tap(modeButton);
    for (int i = 0; i < 60 && Scene() != scene; ++i) Step();
    ASSERT_EQ(Scene(), scene);
    Step();
  }
  // Lets the bot race until the result panel offers Continue, then takes it back to the
  // garage; returns the coins the race paid.
  int FinishRaceAndReturn() {
    const int before = PlayerData::GetCoins();
    for (double t = 0; t < kLongestRaceSeconds && !Tappable("RetryButton"); t += 1) Advance(1);
    EXPECT_TRUE(Tappable("RetryButton")) << "the race ended with its result panel";
    const int paid = PlayerData::GetCoins() - before;
    Tap("RetryButton");
    for (int i = 0; i < 60 && Scene() != "Garage"; ++i) Step();
    EXPECT_EQ(Scene(), "Garage");
    Step();
    garage = GarageManager::Instance();
    return paid;
  }
  void ExpectBalanceShown() {
    EXPECT_EQ(garage->cash, PlayerData::GetCoins());
    EXPECT_EQ(garage->cashText->text, std::to_string(PlayerData::GetCoins()));
  }
};

}  // namespace

// From a fresh data folder: Single races on World1 until vehicle 1 and its first engine
// step are affordable, each one coming back to the mode choice with the winnings shown;
// then the purchase, the upgrade, and a Ghost and a Battle race on World2.
TEST_F(GarageEndToEndTest, RaceBuyUpgradeAndRaceAgainInEveryMode) {
  Open();
  ASSERT_EQ(garage->cash, 0);
  Tap("NextButton");
  Tap("NextButton");
  Tap("NextButton");
  ASSERT_EQ(garage->phase, Phase::SelectMode);
  const VehicleSpecs& specs = VehicleReference::Instance()->vehicleSpecs[kBoughtCar];
  const int price = static_cast<int>(specs.price.amount);
  const int engineStep = Database::GetPriceFromBase(0, 0, specs.baseUpgradePrice);
  for (int race = 0; race < 8 && PlayerData::GetCoins() < price + engineStep; ++race) {
    SCOPED_TRACE("World1 race " + std::to_string(race + 1));
    StartRace("ModeSingle", "World1");
    EXPECT_EQ(GameManager::instance()->racemode, RaceMode::Single);
    EXPECT_GT(FinishRaceAndReturn(), 0) << "a race pays";
    EXPECT_EQ(garage->phase, Phase::SelectMode) << "back from a race at the mode choice";
    ExpectBalanceShown();
  }
  ASSERT_GE(garage->cash, price + engineStep);

  const int before = garage->cash;
  for (int i = 0; i < 3; ++i) Key(KeyCode::Escape);
  ASSERT_EQ(garage->phase, Phase::SelectVehicle);
  Tap("Car" + std::to_string(kBoughtCar));
  ASSERT_EQ(garage->selectedCar, kBoughtCar);
  Tap("UnlockButton");
  Tap("DialogBoxOkButton");
  EXPECT_TRUE(PlayerData::unlockedVehicle[kBoughtCar]);
  EXPECT_EQ(garage->cash, before - price);
  Tap("NextButton");
  ASSERT_EQ(garage->phase, Phase::SelectUpgrade);
  Tap("UpgradeButton0");
  Tap("DialogBoxOkButton");
  EXPECT_EQ(garage->currentUpgrade[0], 1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Engine" + std::to_string(kBoughtCar)), 1);
  EXPECT_EQ(garage->cash, before - price - engineStep);
  ExpectBalanceShown();

  Tap("NextButton");
  ASSERT_EQ(garage->phase, Phase::SelectLevel);
  Tap("Level2");
  Tap("NextButton");
  ASSERT_EQ(garage->phase, Phase::SelectMode);
  for (const auto& [button, mode] : {std::pair{"ModeGhost", RaceMode::Ghost}, std::pair{"ModeBattle", RaceMode::Battle}}) {
    SCOPED_TRACE(button);
    StartRace(button, "World2");
    EXPECT_EQ(GameManager::instance()->racemode, mode);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Car"), kBoughtCar) << "the race is driven in the bought vehicle";
    FinishRaceAndReturn();
    EXPECT_EQ(garage->phase, Phase::SelectMode);
    EXPECT_EQ(garage->selectedCar, kBoughtCar);
    EXPECT_EQ(garage->selectedLevel, 1);
    ExpectBalanceShown();
  }
}

namespace {

// The game binary, killed with SIGKILL after `delayMicros` of a headless run.
void RunAndKill(const std::filesystem::path& dataDir, const std::string& script, int delayMicros) {
  const pid_t pid =
      StartProgram(TORVIQUE_BINARY, {"--headless", "--scene", "Garage", "--data-dir", dataDir.string(), "--seconds", "5",
                                     "--script", script});
  ::usleep(static_cast<useconds_t>(delayMicros));
  ::kill(pid, SIGKILL);
  WaitForProgram(pid);
}

}  // namespace

// A purchase is one commit of the store: killed at any moment of a run that buys
// vehicle 1, the data folder holds the old state or the new one, never the coins spent
// without the vehicle or the vehicle without the coins.
TEST(GarageKillTest, AKillDuringAPurchaseKeepsTheOldStateOrTheNew) {
  ScratchFolder dir("garage-kill");
  const std::filesystem::path script = dir / "buy.json";
  std::ofstream(script) << R"({"actions": [{"at": 0.3, "key": "RightArrow"}, {"at": 1.0, "tap": "UnlockButton"},
                                           {"at": 1.5, "tap": "DialogBoxOkButton"}, {"at": 2.0, "report": "garage.cash"}]})";
  constexpr int kStart = 3000;
  int bought = 0, kept = 0;
  for (int delay = 20'000; delay <= 260'000; delay += 6'000) {
    const std::filesystem::path data = dir / ("run" + std::to_string(delay));
    std::filesystem::create_directories(data);
    platform::SettingsStore((data / "settings.sqlite3").string()).SetInt("Cash", kStart);
    RunAndKill(data, script.string(), delay);
    platform::SettingsStore store((data / "settings.sqlite3").string());
    const int cash = store.GetInt("Cash", -1);
    const bool unlocked = store.GetInt("Unlocked1", 0) == 1;
    SCOPED_TRACE("killed after " + std::to_string(delay / 1000) + " ms: Cash " + std::to_string(cash) +
                 (unlocked ? ", vehicle 1 owned" : ", vehicle 1 locked"));
    if (unlocked) {
      EXPECT_EQ(cash, kStart - 2500);
      ++bought;
    } else {
      EXPECT_EQ(cash, kStart);
      ++kept;
    }
  }
  // Which runs a kill lands in depends on the machine; the check above holds for all.
  std::printf("kills after the purchase: %d, before it: %d\n", bought, kept);
}
