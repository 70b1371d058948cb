// The live race against a bot in real race scenes: the search for a partner and its
// fall-back to a bot on the twentieth look, the winning lead, the bot's run-out deciding
// between a win and a challenge, and the win's cheer, count-up and reward.
#include "race/LiveRace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/ConfettiParticle.h"
#include "ghost/Ghost.h"
#include "ghost/GhostFile.h"
#include "platform/gui.h"
#include "platform/report.h"
#include "platform/time.h"
#include "race/EnemyManager.h"
#include "race/LevelCompleteView.h"
#include "race/RaceEnd.h"
#include "race/rival_race_test.h"

using namespace platform;
using RaceMode = GarageManager::RaceMode;

namespace {

class LiveRaceTest : public race_test::RivalRaceTest {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1);
    race_test::RivalRaceTest::TearDown();
  }

  // Every tier a bot is drawn from drives straight on at `speed` m/s for `seconds`.
  void ShipBots(float speed, float seconds) {
    GhostingData run;
    run.vehicleName = BotVehicle();
    for (float t = 0; t <= seconds; t += 0.24f) run.Append({speed * t, 0.6f, Quat::identity(), 0, t});
    for (int tier = 0; tier < EnemyManager::kBotTiers; ++tier) {
      std::filesystem::create_directories(EnemyManager::RecordingPath(0, tier).parent_path());
      std::string error;
      ASSERT_TRUE(ghost_file::Save(EnemyManager::RecordingPath(0, tier).string(), run, &error)) << error;
    }
  }

  // A live race on level 0, its first frame run: it is looking for a partner.
  GameManager& LiveRaceOnLevel0() { return RaceOnLevel0(RaceMode::Multiplayer); }

  // Looks for a partner until the bot is raced and its countdown is over.
  void RaceTheBot() {
    Advance(gm->waitingSeconds * LiveRace::kWaitingCalls + 0.05);
    ASSERT_TRUE(gm->versusBot);
    Advance(GameManager::kCountdownSeconds + 0.05);
    ASSERT_TRUE(gm->hasStart);
  }

  static const std::string& BotVehicle() { return vehicle_test::AllContent().at(1).specs.vehicleName; }
  float PlayerZ() const { return gm->playerCar->transform().position().z; }
  bool SearchingShown() { return gui().searchingBanner->activeSelf(); }

};

TEST_F(LiveRaceTest, TheRaceLooksForAPartnerTwentyTimesThenRacesARandomRivalAsABot) {
  ShipBots(5, 20);
  LiveRaceOnLevel0();
  struct Case {
    int looks;           // waiting periods gone by
    int waitingCount;
    bool racing;         // the bot is raced and the player's vehicle is there
  };
  const Case cases[] = {{0, 0, false}, {1, 1, false}, {19, 19, false}, {20, 20, true}, {30, 20, true}};
  double waited = 0;
  for (const Case& c : cases) {
    const double until = gm->waitingSeconds * c.looks + 0.05;
    Advance(until - waited);
    waited = until;
    EXPECT_EQ(gm->waitingCount, c.waitingCount) << c.looks;
    EXPECT_EQ(gm->versusBot, c.racing) << c.looks;
    EXPECT_EQ(SearchingShown(), !c.racing) << c.looks;
    EXPECT_EQ(static_cast<bool>(gm->player), c.racing) << c.looks;
    EXPECT_EQ(gm->againstGhost, c.racing) << c.looks;
  }
  EXPECT_EQ(gui().searchingBanner->GetComponent<SpriteText>()->text, "Searching for a player...");
  // The bot is a rival of the level, in the lane beside the player, racing its run, and
  // the ghost records the player.
  EXPECT_EQ(gm->selectEnemy, BotVehicle());
  ASSERT_TRUE(gm->ghostTransform);
  EXPECT_NEAR(gm->ghostTransform->transform().position().x, Ghost::kLaneX, 0.5f);
  EXPECT_GT(Ghost::instance()->loadedGhostingData.size(), 50u);
  EXPECT_TRUE(Ghost::instance()->isRecording);
  EXPECT_EQ(Engine::Current().Get<Reports>().Read("versusBot"), true);
  EXPECT_EQ(Engine::Current().Get<Reports>().Read("opponent"), gm->selectEnemy);
}

// The lead that wins a live race is more than 501 m over the opponent's rider; no other
// mode is won by a lead.
TEST_F(LiveRaceTest, ALeadOfMoreThan501MetresWinsOnlyALiveRace) {
  ShipBots(0.5f, 200);
  struct Case {
    RaceMode mode;
    float leadMetres;
    bool wins;
  };
  const Case cases[] = {{RaceMode::Multiplayer, 500.5f, false},
                        {RaceMode::Multiplayer, 501.5f, true},
                        {RaceMode::Multiplayer, -900, false},
                        {RaceMode::Battle, 900, false}};
  for (const Case& c : cases) {
    RaceOnLevel0(c.mode);
    if (c.mode == RaceMode::Multiplayer) RaceTheBot();
    if (c.mode != RaceMode::Multiplayer) Advance(GameManager::kCountdownSeconds + 0.05);
    // The opponent's rider, held where the case wants it.
    GameObject* rider = GameObject::Create("OpponentRider");
    gm->ghostTransform = rider;
    rider->transform().SetPosition({Ghost::kLaneX, 0, PlayerZ() - c.leadMetres});
    Step();
    EXPECT_EQ(gm->multiplayerWin, c.wins) << c.leadMetres;
    EXPECT_EQ(gm->isFinish, c.wins) << c.leadMetres;
  }
}

// When the bot's run is over, a player ahead of it has won; one behind is challenged to
// pass the point where it ended, and wins there.
TEST_F(LiveRaceTest, TheBotsRunOutWinsForAPlayerAheadAndChallengesOneBehind) {
  struct Case {
    float botSpeed;
    bool ahead;
  };
  for (const Case c : {Case{0.5f, true}, Case{8, false}}) {
    ShipBots(c.botSpeed, 3);
    LiveRaceOnLevel0();
    RaceTheBot();
    if (c.ahead) {
      ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    }
    while (!Ghost::instance()->isDead && Time::time() < 30) Advance(1.0 / 60);
    ASSERT_TRUE(Ghost::instance()->isDead);
    EXPECT_EQ(gm->multiplayerWin, c.ahead) << c.botSpeed;
    EXPECT_EQ(gm->isChallenged, !c.ahead) << c.botSpeed;
    EXPECT_TRUE(gm->pauseBt->gameObject().activeSelf());
    EXPECT_EQ(gm->replayBt->controlState(), UIButton::CONTROL_STATE::DISABLED);
    if (c.ahead) continue;
    const LevelCompleteView& banner = *gui().levelCompleted;
    EXPECT_TRUE(banner.beatChallenge->gameObject().activeSelf());
    EXPECT_EQ(banner.beatChallenge->text, "Beat your enemy at " + std::to_string(static_cast<int>(gm->challengeTarget)) + "m!");
    EXPECT_GT(gm->challengeTarget, PlayerZ());
    ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    while (!gm->multiplayerWin && Time::time() < 60) Advance(1.0 / 60);
    EXPECT_TRUE(gm->multiplayerWin);
    EXPECT_FALSE(gm->isChallenged);
    EXPECT_GT(PlayerZ(), gm->challengeTarget);
  }
}

// The win: confetti and cheers, the slow motion and the trophy, 200 coins counted up,
// and the race end pays them with the live-race reward.
TEST_F(LiveRaceTest, TheWinIsCheeredCountsUpCoinsAndPaysTheLiveRaceReward) {
  PlayerPrefs::SetInt("Cash", 100);
  ShipBots(0.5f, 200);
  LiveRaceOnLevel0();
  RaceTheBot();
  gm->cash = 40;
  gm->Beating();
  gm->Beating();  // once only
  EXPECT_TRUE(gm->isFinish);
  EXPECT_TRUE(gui().successFX->isPlaying());
  EXPECT_TRUE(gui().clapsFX->isPlaying());
  EXPECT_FALSE(gui().loseFX->isPlaying());
  EXPECT_TRUE(gui().confettiManager->GetComponent<ConfettiParticle>()->confettiRain->isPlaying());
  EXPECT_TRUE(gui().trophy->activeSelf());
  Advance(LiveRace::kSlowMoAfterSeconds + 0.02);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  Advance(LiveRace::kTrophyAfterSeconds - LiveRace::kSlowMoAfterSeconds);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  Advance(LiveRace::kCountUpStepSeconds * LiveRace::kCountUpCalls + 0.5);
  ASSERT_FALSE(gm->isPaidOut);
  EXPECT_EQ(gm->cash, 40 + LiveRace::kCountUpCoins * LiveRace::kCountUpCalls);
  EXPECT_EQ(gui().coinFin->text, "+240 Coins");
  Advance(RaceEnd::kFinishDelaySeconds);
  ASSERT_TRUE(gm->isPaidOut);
  const int reward = (gm->level + 1) * Database::winReward;
  EXPECT_EQ(gui().rewardFin->text, "Reward (1 x 250) = " + std::to_string(reward) + " coins");
  EXPECT_EQ(gm->cash, 240 + reward);
  EXPECT_EQ(PlayerData::GetCoins(), 100 + 240 + reward);
  auto& reports = Engine::Current().Get<Reports>();
  EXPECT_EQ(reports.Read("opponentBeaten"), true);
  EXPECT_EQ(reports.Read("result.status"), "Win");
}

}  // namespace
