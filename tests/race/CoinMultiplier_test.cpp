// The coin multiplier from the garage's grant to the race end: ten doubled pay-outs in
// the real race scene, each shown on the result panel, then plain ones again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/LocalAdNetwork.h"
#include "platform/gui.h"
#include "platform/wall_clock.h"
#include "race/RaceEnd.h"
#include "race/race_test_scene.h"
#include "scenes/GameScenes.h"

using namespace platform;
using race_test::RaceTest;

namespace {

class CoinMultiplierTest : public RaceTest {
 protected:
  // The garage's badge tapped once and its ad watched, as a player grants the doubled races.
  void GrantInTheGarage() {
    ads_test::InstallLocalAdNetwork(engine, dataDir);
    RegisterGameScenes();
    WallClock::Current().SetNow(*ParseLocalTime("2026-12-25T19:05:00"));
    SceneManager::LoadScene("Garage");
    engine.LoadPendingScene();
    Step();
    ASSERT_TRUE(ads_test::RewardedAdLoaded(engine));
    ASSERT_TRUE(UIManager::instance().TapControl("CoinMultiplierButton"));
    Step(2);
    ads_test::WatchToTheEnd(engine);
  }

  // One race on level 0 that earns `coins` and sets no record, to its result panel.
  void RaceEarning(int coins) {
    engine.DestroyAllObjects(true);
    Build(0, RaceTrack{.levelIdx = 0});
    Advance(GameManager::kCountdownSeconds + 0.05);
    gm->distancePlayer = 100;
    gm->distanceText->text = "100m";
    gm->cash = coins;
    gm->Lose(GameManager::LoseState::Crash);
    gm->FinishGUI();
    Advance(RaceEnd::kFinishDelaySeconds + 0.1);
    ASSERT_TRUE(gm->isPaidOut);
  }
};

TEST_F(CoinMultiplierTest, DoublesExactlyTheNextTenRacesThenStops) {
  PlayerPrefs::SetInt("Cash", 0);
  PlayerPrefs::SetInt("Distance0", 5000);  // no race here beats it
  GrantInTheGarage();
  ASSERT_EQ(PlayerPrefs::GetInt("CoinMultiplier"), 10);

  int owned = 0;
  for (int race = 1; race <= 11; ++race) {
    SCOPED_TRACE("race " + std::to_string(race));
    RaceEarning(40);
    const bool doubled = race <= 10;
    owned += doubled ? 80 : 40;
    EXPECT_EQ(PlayerData::GetCoins(), owned);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), owned);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinMultiplier"), doubled ? 10 - race : 0);
    EXPECT_EQ(gui().coinFin->text, doubled ? "+80 Coins (x2)" : "+40 Coins");
    EXPECT_EQ(gui().rewardFin->gameObject().activeSelf(), doubled);
    const std::map<int, std::string> notes = {{1, "Coins doubled! 9 more doubled races"},
                                              {9, "Coins doubled! 1 more doubled race"},
                                              {10, "Coins doubled! That was the last doubled race"}};
    if (const auto note = notes.find(race); note != notes.end()) {
      EXPECT_EQ(gui().rewardFin->text, note->second);
    }
  }
}

// A record run offers its ghost race in the reward line's place; the coin line still
// tells that the coins were doubled.
TEST_F(CoinMultiplierTest, ANewRecordKeepsTheDoubledCoinLineBesideTheGhostOffer) {
  PlayerPrefs::SetInt("CoinMultiplier", 2);
  RaceEarning(25);
  EXPECT_TRUE(gui().raceGhostBt->gameObject().activeSelf());
  EXPECT_FALSE(gui().rewardFin->gameObject().activeSelf());
  EXPECT_EQ(gui().coinFin->text, "+50 Coins (x2)");
  EXPECT_EQ(PlayerData::GetCoins(), 50);
}

}  // namespace
