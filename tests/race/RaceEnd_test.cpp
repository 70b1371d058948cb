// The race end: the frozen result, the record and ghost decisions, the result panel,
// the coin multiplier, the once-only pay-out, the achievements and the stage banner.
#include "race/RaceEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ghost/Ghost.h"
#include "platform/animation.h"
#include "platform/content_folder.h"
#include "platform/gui.h"
#include "platform/report.h"
#include "platform/time.h"
#include "race/LevelCompleteView.h"
#include "race/ObjectReference.h"
#include "race/ResultPanel.h"
#include "race/race_test_scene.h"
#include "services/RecordingServicesKit.h"
#include "services/UniversalGameServicesManager.h"

using namespace platform;
using race_test::RaceTest;
using LoseState = GameManager::LoseState;

namespace {

// Ends races by hand on a running scene and checks what the player is shown and what is stored. A
// test starts a race with chosen stored progress, EndRun sets the earnings and triggers the end,
// and WaitForResult steps on to the delayed half, where the panel appears and the coins are paid.
// Between those two calls lies the window in which the result is frozen but unpaid, and many tests
// check both sides of it. Progress, race count and service hooks are static, so TearDown resets
// them between tests. The stage banner tests at the end share the same set-up but mostly look at
// the race while it still runs.
class RaceEndTest : public RaceTest {
 protected:
  // The recorder goes in before a scene is built, so whatever the race reports to the game
  // services ends up in `sent`.
  void SetUp() override { RecordingServicesKit::InstallWithManager(engine, sent); }
  void TearDown() override {
    RaceTest::TearDown();
    // A test may hang a lambda on these hooks that captures its own locals by reference. Left in
    // place, the next test would call into a dead stack frame.
    PlayerData::services = {};
    Database::isReturned = false;  // as a fresh process has them
    Database::rateCount = 0;
  }

  // A started race on level 0, with `coins` owned and `record` metres stored.
  GameManager& StartedOnLevel(int coins = 0, int record = 0, int multiplier = 0) {
    // The stored values are written before Build so that the scene starts from them; writing them
    // afterwards would leave the running race with older progress.
    PlayerPrefs::SetInt("Cash", coins);
    PlayerPrefs::SetInt("Distance0", record);
    PlayerPrefs::SetInt("CoinMultiplier", multiplier);
    Build(0, RaceTrack{.levelIdx = 0});
    Advance(GameManager::kCountdownSeconds + 0.05);
    return *gm;
  }

  // The run ends at `metres` with these earnings, the way the vehicle's crash routine
  // ends it: the lose state first, then the race end.
  void EndRun(LoseState state, float metres, int cash = 0, int diamonds = 0) {
    gm->distancePlayer = metres;
    // The result line repeats the text of the distance display, not the number, so both are set:
    // 123.7 metres is shown as "123m".
    gm->distanceText->text = std::to_string(static_cast<int>(metres)) + "m";
    gm->cash = cash;
    gm->diamond = diamonds;
    gm->Lose(state);
    gm->FinishGUI();
  }

  // Steps to the frame that shows the result panel.
  void WaitForResult() {
    // Stops just short of the delay and then goes frame by frame, so the caller continues from the
    // very frame of the pay-out. The pop-in timings are measured from there. Ten frames bound the
    // loop if the panel never comes.
    Advance(RaceEnd::kFinishDelaySeconds - 0.05);
    for (int frame = 0; frame < 10 && !gm->isPaidOut; ++frame) Step();
    ASSERT_TRUE(gm->isPaidOut);
  }

  // Indices into endVisual in rising order. Comparing the whole list also catches a second picture
  // left on beside the right one.
  std::vector<int> PicturesShown() {
    std::vector<int> shown;
    for (std::size_t i = 0; i < gui().endVisual.size(); ++i) {
      if (gui().endVisual[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }

  RecordingServicesKit::Sent sent;
};

// One way to end a run and what the panel must show for it. `pictures` holds the endVisual indices
// expected to be active.
struct EndWay {
  const char* name;
  LoseState state;
  const char* caption;  // "": no status animation
  std::vector<int> pictures;
  bool cheered;         // the win sounds instead of the lose sound
};

class RaceEndWayTest : public RaceEndTest, public testing::WithParamInterface<EndWay> {};

TEST_P(RaceEndWayTest, ShowsItsStatusAndPaysTheRunOnce) {
  const EndWay& c = GetParam();
  StartedOnLevel(1000);
  // Read after the race has started, because the count is static and loading the progress may
  // change it.
  const int racesBefore = Database::rateCount;
  gm->distancePlayer = 123.7f;
  gm->distanceText->text = "123m";
  gm->cash = 40;
  gm->diamond = 2;
  gm->Lose(c.state);
  gm->FinishGUI();

  EXPECT_TRUE(gm->isFinish);
  EXPECT_EQ(gui().distanceFin->text, "  123m");
  EXPECT_EQ(gui().coinFin->text, "+40 Coins");
  EXPECT_EQ(gui().diamondFin->text, "+2 Diamonds");
  EXPECT_FALSE(gui().finishBG->activeSelf());
  EXPECT_EQ(gui().loseFX->isPlaying(), !c.cheered);
  EXPECT_EQ(gui().successFX->isPlaying(), c.cheered);
  EXPECT_EQ(gui().clapsFX->isPlaying(), c.cheered);
  EXPECT_FALSE(gm->GetComponent<AudioSource>()->isPlaying());  // the music
  EXPECT_EQ(PlayerData::GetCoins(), 1000);                     // nothing paid before the panel

  // The two advances bracket the delay: 0.1 s before it the panel is still hidden, and 0.05 s
  // after it the panel is up.
  Advance(RaceEnd::kFinishDelaySeconds - 0.1);
  EXPECT_FALSE(gui().finishBG->activeSelf());
  Advance(0.15);
  EXPECT_TRUE(gui().finishBG->activeSelf());
  const SpriteAnimation* caption = gui().endStatus->currentAnimation();
  EXPECT_EQ(caption ? caption->name : "", c.caption);
  EXPECT_EQ(PicturesShown(), c.pictures);
  EXPECT_EQ(PlayerData::GetCoins(), 1040);
  EXPECT_EQ(PlayerPrefs::GetInt("Diamonds", 0), 2);
  EXPECT_TRUE(Database::isReturned);
  EXPECT_EQ(PlayerPrefs::GetInt("RateCount", 0), racesBefore + 1);

  // Later end events and a second call of the second half change nothing.
  gm->Lose(LoseState::Drown);
  gm->FinishGUI();
  // Triggers the delayed half directly, as a second timer would. Without a once-only guard the 40
  // coins would be paid again and the total would be 1080.
  gm->gameObject().SendMessage(GameManager::kFinishDelay);
  Advance(RaceEnd::kFinishDelaySeconds + 0.1);
  EXPECT_EQ(PlayerData::GetCoins(), 1040);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), 1040);
  EXPECT_EQ(PlayerData::GetDiamonds(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("RateCount", 0), racesBefore + 1);
}

// Crash and Drown share a caption and a picture, so what sets them apart is the lose state. The
// finish line is the one case here that is cheered.
INSTANTIATE_TEST_SUITE_P(EndWays, RaceEndWayTest,
                         testing::Values(EndWay{"Crash", LoseState::Crash, "Crashed", {0}, false},
                                         EndWay{"Drown", LoseState::Drown, "Crashed", {0}, false},
                                         EndWay{"Fuel", LoseState::Fuel, "FuelOut", {1}, false},
                                         EndWay{"FinishLine", LoseState::Win, "Win", {2}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The count of finished races outlives the process: the next race end counts on from
// the stored value, whichever scene loaded the progress.
TEST_F(RaceEndTest, TheRaceCountGoesOnFromTheStoredCount) {
  // Stored before the scene starts, so the count has to come from the store. A count that began at
  // zero would end at 1 instead of 6.
  PlayerPrefs::SetInt("RateCount", 5);
  StartedOnLevel();
  EndRun(LoseState::Crash, 10);
  WaitForResult();
  EXPECT_EQ(Database::rateCount, 6);
  EXPECT_EQ(PlayerPrefs::GetInt("RateCount", 0), 6);
}

// What a kill in the middle of the pay-out would leave in the file, seen from the
// coins' and the diamonds' cloud reports: the run's coins, diamonds and race count
// reach it together or not at all.
TEST_F(RaceEndTest, ThePayOutReachesTheFileInOneCommit) {
  PlayerPrefs::SetInt("Diamonds", 3);
  StartedOnLevel(100, 0, 1);
  // Opens a second store on the same file at each call, so it sees what has been committed and not
  // what the running game holds in memory.
  const auto onDisk = [this] {
    const SettingsStore file((dataDir / "settings.sqlite3").string());
    return std::vector<int>{file.GetInt("Cash"), file.GetInt("Diamonds"), file.GetInt("CoinMultiplier"),
                            file.GetInt("RateCount")};
  };
  std::vector<std::vector<int>> seen;
  // The hook fires in the middle of the pay-out, which makes it a probe of the file at the moment
  // a kill would matter.
  PlayerData::services.setCloudFloat = [&](std::string_view, float) { seen.push_back(onDisk()); };
  EndRun(LoseState::Crash, 10, 40, 2);
  WaitForResult();
  // One call is for the coins and one for the diamonds. Both must still find the old values, or
  // part of the pay-out was committed early.
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& file : seen) EXPECT_EQ(file, (std::vector<int>{100, 3, 1, 0}));
  // With one multiplier race left, 100 + 2 x 40 gives 180 coins; 3 + 2 gives 5 diamonds, the
  // multiplier drops to 0 and the race count rises to 1.
  EXPECT_EQ(onDisk(), (std::vector<int>{180, 5, 0, 1}));
}

TEST_F(RaceEndTest, DrowningStopsTheEngineSoundOnThePanelToo) {
  StartedOnLevel();
  EndRun(LoseState::Drown, 10);
  gm->mc->audioSource->Play();  // the engine may have been started again while sinking
  WaitForResult();
  EXPECT_FALSE(gm->mc->audioSource->isPlaying());
}

// Expected outcome of one distance. `lose` and `saveGhost` are decided as the run ends, while the
// ghost's vehicle is looked up after the panel; -1 means that the key was never written.
struct RecordCase {
  float metres;  // against a stored 350
  bool lose;
  int storedRecord;
  bool saveGhost;
  int ghostVehicle;  // "VehicleGhost0" after the panel
};

class RaceEndRecordTest : public RaceEndTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RaceEndRecordTest, ARecordNeedsAWholeMetreMoreThanTheStoredOne) {
  const RecordCase& c = GetParam();
  StartedOnLevel(0, 350);
  // The record is checked before the panel appears: it is stored when the run ends and does not
  // wait for the pay-out.
  EndRun(LoseState::Crash, c.metres);
  EXPECT_EQ(gm->isLose, c.lose);
  EXPECT_EQ(gm->saveGhost, c.saveGhost);
  EXPECT_EQ(PlayerData::highscoreLevel[0], c.storedRecord);
  EXPECT_EQ(PlayerPrefs::GetInt("Distance0", 0), c.storedRecord);
  WaitForResult();
  EXPECT_EQ(PlayerPrefs::GetInt("VehicleGhost0", -1), c.ghostVehicle);
}

// Equal or shorter loses. At 350.4 the run is no loss, yet its whole metres are still 350, so the
// record stays and saveGhost is false. At 351.2 the whole metre is gained and 351 is stored.
INSTANTIATE_TEST_SUITE_P(Records, RaceEndRecordTest,
                         testing::Values(RecordCase{350.0f, true, 350, false, -1},
                                         RecordCase{349.9f, true, 350, false, -1},
                                         RecordCase{350.4f, false, 350, false, 0},
                                         RecordCase{351.2f, false, 351, true, 0}));

TEST_F(RaceEndTest, TheRecordTestIsNotRedoneAfterTheRunEnded) {
  // A whole-metre record is stored at once; the ghost player's later test must not
  // count the run against the record it just set.
  StartedOnLevel(0, 350);
  EndRun(LoseState::Crash, 400.0f);
  ASSERT_EQ(PlayerData::highscoreLevel[0], 400);
  // By now the stored record is 400, equal to the run. A fresh comparison would call that a loss,
  // just as 350.0 against 350 is one.
  gm->CheckLose();
  EXPECT_FALSE(gm->isLose);
}

TEST_F(RaceEndTest, ASceneWithoutALevelStoresNoRecord) {
  Started();  // the test track: level -1
  gm->distancePlayer = 900;
  gm->Lose(LoseState::Crash);
  gm->FinishGUI();
  WaitForResult();
  // With level -1 there is no record to beat, so even 900 metres count as lost and no ghost is
  // kept. The loop then makes sure that no real level's slot was written in its place.
  EXPECT_TRUE(gm->isLose);
  EXPECT_FALSE(gm->saveGhost);
  for (int level = 0; level < PlayerData::LEVELS; ++level) EXPECT_EQ(PlayerData::highscoreLevel[static_cast<std::size_t>(level)], 0);
  EXPECT_TRUE(gui().finishBG->activeSelf());
}

// `multiplier` is the number of doubled races left before the run, and `multiplierLeft` the number
// after it.
struct PayCase {
  int owned, multiplier, cash, diamonds;
  int paidCoins, multiplierLeft;
};

class RaceEndPayTest : public RaceEndTest, public testing::WithParamInterface<PayCase> {};

TEST_P(RaceEndPayTest, TheMultiplierDoublesTheRunsCoinsOneRaceAtATime) {
  const PayCase& c = GetParam();
  StartedOnLevel(c.owned, 0, c.multiplier);
  EndRun(LoseState::Crash, 5, c.cash, c.diamonds);
  WaitForResult();
  EXPECT_EQ(PlayerData::GetCoins(), c.paidCoins);
  EXPECT_EQ(PlayerData::GetDiamonds(), c.diamonds);  // diamonds are never doubled
  EXPECT_EQ(PlayerPrefs::GetInt("CoinMultiplier", -1), c.multiplierLeft);
}

constexpr int kMaxCoins = std::numeric_limits<int>::max();

// With two doubled races left, 100 + 2 x 300 pays 700 and leaves one. A run without coins still
// uses up its doubled race. In the last case the sum would pass the largest int, so the total
// stops there instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(Multiplier, RaceEndPayTest,
                         testing::Values(PayCase{100, 0, 300, 5, 400, 0}, PayCase{100, 2, 300, 5, 700, 1},
                                         PayCase{0, 1, 0, 3, 0, 0},
                                         PayCase{kMaxCoins - 10, 1, 300, 0, kMaxCoins, 0}));

// `horizon` depends on the distance and `millionaire` on the coins after doubling, which is why
// the multiplier belongs to the case.
struct AchievementCase {
  float metres;
  int cash, multiplier;
  bool horizon, millionaire;
};

class RaceEndAchievementTest : public RaceEndTest, public testing::WithParamInterface<AchievementCase> {};

// Every run's whole distance goes to the level's board, a record or not.
TEST_P(RaceEndAchievementTest, ALongRunAndARichRun) {
  const AchievementCase& c = GetParam();
  // A stored record of 100000 keeps all these distances short of it, so the score on the board
  // cannot come from the record path.
  StartedOnLevel(0, 100000, c.multiplier);
  EndRun(LoseState::Crash, c.metres, c.cash);
  EXPECT_EQ(sent.Unlocked("the_horizon_chaser"), c.horizon);  // decided when the run ends
  const std::vector<std::pair<std::string, std::int64_t>> board{
      {"leaderboard_sunny_speedway", static_cast<std::int64_t>(c.metres)}};
  // Fractions are cut off, so 4999.9 goes to the board as 4999. Comparing the whole list also
  // proves that the run was sent just once.
  EXPECT_EQ(sent.scores, board);
  WaitForResult();
  EXPECT_EQ(sent.Unlocked("the_mountain_millionaire"), c.millionaire);
}

// 5000 metres are enough, but the coins must exceed 1000: 1000 fails and 1001 passes. Doubling
// counts, so 501 becomes 1002 and passes while 500 becomes exactly 1000 and fails.
INSTANTIATE_TEST_SUITE_P(Achievements, RaceEndAchievementTest,
                         testing::Values(AchievementCase{4999.9f, 1000, 0, false, false},
                                         AchievementCase{5000.0f, 1001, 0, true, true},
                                         AchievementCase{100, 501, 1, false, true},
                                         AchievementCase{100, 500, 1, false, false}));

TEST_F(RaceEndTest, WithoutGameServicesTheRaceEndStillPays) {
  StartedOnLevel(10);
  ASSERT_NE(UniversalGameServicesManager::Instance(), nullptr);
  Destroy(&UniversalGameServicesManager::Instance()->gameObject());
  // Destruction takes effect with the frame, so a step is needed before the instance reads as
  // null.
  Step();
  ASSERT_EQ(UniversalGameServicesManager::Instance(), nullptr);
  // Far enough and rich enough for both achievements, so the end runs through the places that
  // would report them with no manager there.
  EndRun(LoseState::Crash, 6000, 2000);
  WaitForResult();
  EXPECT_EQ(PlayerData::GetCoins(), 2010);
}

TEST_F(RaceEndTest, SolidWaterTurnsBackIntoTriggersAndCoinsComeLoose) {
  Build(GameManager::kWaterVehicleSlot, RaceTrack{.levelIdx = 0});
  // Two kinds of water are covered: a collider listed by the scene in gm->waterTop, and one owned
  // by a laid module through its ObjectReference.
  Collider* sceneWater = nullptr;
  ObjectReference* module = nullptr;
  {
    ConstructionScope scope;
    sceneWater = GameObject::Create("waterTop")->AddComponent<BoxCollider>();
    sceneWater->SetIsTrigger(true);
    module = GameObject::Create("Modul")->AddComponent<ObjectReference>();
    auto* moduleWater = GameObject::Create("waterTop")->AddComponent<BoxCollider>();
    moduleWater->SetIsTrigger(false);  // as laid for the water vehicle
    module->waterColliders = {moduleWater};
    auto* coin = GameObject::Create("item_coin_1pts")->AddComponent<BoxCollider>();
    coin->SetIsTrigger(true);
    module->coins = {&coin->gameObject()};
  }
  gm->waterTop = {sceneWater};
  Advance(GameManager::kCountdownSeconds + 0.05);
  // The start has made the scene's water solid for the water vehicle. Without this check the later
  // one could pass on a trigger that had never changed.
  ASSERT_FALSE(sceneWater->isTrigger());
  // The module was created by hand, so it has to be entered among the active ones for the race end
  // to reach its water and coins.
  gm->activeModul.emplace_back(&module->gameObject());

  EndRun(LoseState::Crash, 10);
  EXPECT_TRUE(sceneWater->isTrigger());
  EXPECT_TRUE(module->waterColliders.front()->isTrigger());
  auto* coin = module->coins.front()->GetComponent<BoxCollider>();
  // A coin as a trigger lets the vehicle pass through. Once loose it is a solid body with its own
  // collider size.
  EXPECT_FALSE(coin->isTrigger());
  EXPECT_EQ(coin->size(), ObjectReference::kLooseCoinSize);
}

TEST_F(RaceEndTest, ResultItemsPopInOneAfterTheOtherWithThePopSound) {
  StartedOnLevel();
  EndRun(LoseState::Crash, 5);
  WaitForResult();
  // Silences the end sounds first, so that a playing source on the panel can be put down to the
  // pop.
  StopAllSounds();
  const auto& items = gui().finishObjects;
  ASSERT_GT(items.size(), ResultPanel::kItemsWithoutReward);
  // Item k starts at 0.4 + 0.2 k s, peaks at 1.2 and settles at 1 after 0.4 s.
  Advance(0.4 + 0.2);
  // At 0.6 s item 0 is halfway through its 0.4 s and at its peak, while item 2 does not start
  // before 0.8 s and is still at zero.
  EXPECT_NEAR(items[0]->transform().localScale().x, 1.2f, 0.05f);
  EXPECT_FLOAT_EQ(items[2]->transform().localScale().x, 0);
  Advance(0.21);
  // 0.81 s after the panel, just past item 0's end at 0.8 s.
  EXPECT_NEAR(items[0]->transform().localScale().x, 1, 1e-3f);
  EXPECT_TRUE(gui().finishBG->GetComponent<AudioSource>()->isPlaying());
  Advance(1.2);
  for (std::size_t k = 0; k < ResultPanel::kItemsWithoutReward; ++k) {
    EXPECT_NEAR(items[k]->transform().localScale().x, 1, 1e-3f) << k;
    EXPECT_NEAR(items[k]->transform().localScale().y, 1, 1e-3f) << k;
  }
  // The reward line is no part of a single-player result.
  EXPECT_EQ(items[ResultPanel::kItemsWithoutReward], &gui().rewardFin->gameObject());
  EXPECT_FLOAT_EQ(items[ResultPanel::kItemsWithoutReward]->transform().localScale().x, 0);
  EXPECT_FALSE(gui().rewardFin->gameObject().activeSelf());
}

TEST_F(RaceEndTest, ALiveRaceWinPaysTheStageRewardOnTheRewardLine) {
  StartedOnLevel(100);
  gm->racemode = GarageManager::RaceMode::Multiplayer;
  gm->multiplayerWin = true;
  // Set after the start, so the track is still level 0 while the reward is worked out from 2: (2 +
  // 1) x 250 = 750, which with the 100 owned makes 850.
  gm->level = 2;
  gm->FinishGUI();  // the live win ends the race without a lose state
  EXPECT_FALSE(gui().loseFX->isPlaying());
  WaitForResult();
  EXPECT_EQ(gui().endStatus->currentAnimation()->name, "Win");
  EXPECT_EQ(PicturesShown(), std::vector<int>{2});
  EXPECT_FALSE(gm->replayBt->gameObject().activeSelf());
  EXPECT_TRUE(gui().rewardFin->gameObject().activeSelf());
  EXPECT_EQ(gui().rewardFin->text, "Reward (3 x 250) = 750 coins");
  EXPECT_EQ(PlayerData::GetCoins(), 850);
  Advance(3);
  EXPECT_NEAR(gui().rewardFin->transform().localScale().x, 1, 1e-3f);
}

TEST_F(RaceEndTest, ALiveRaceLossShowsNoReward) {
  StartedOnLevel(100);
  gm->racemode = GarageManager::RaceMode::Multiplayer;
  // The fields are set directly and Lose is not called, so FinishGUI has to take the live race's
  // loss from the state it finds.
  gm->isDead = true;
  gm->loseState = LoseState::Lose;
  gm->FinishGUI();
  WaitForResult();
  EXPECT_EQ(gui().endStatus->currentAnimation()->name, "Lose");
  EXPECT_EQ(PicturesShown(), std::vector<int>{3});
  EXPECT_FALSE(gui().rewardFin->gameObject().activeSelf());
  EXPECT_EQ(PlayerData::GetCoins(), 100);
}

TEST_F(RaceEndTest, TheWatchAdButtonOnlyOnTheResultPanelAndItsReward) {
  StartedOnLevel(100);
  GameObject& watch = *gui().watchAds;
  gm->ActivateWatchAds();  // during the run: nothing
  // Hidden means a scale of zero in x and y, so a call that comes too early must leave the scale
  // unchanged.
  EXPECT_EQ(watch.transform().localScale(), (Vec3{0, 0, 1}));
  EndRun(LoseState::Crash, 5, 41);
  gm->ActivateWatchAds();  // the panel is not up yet
  EXPECT_EQ(watch.transform().localScale(), (Vec3{0, 0, 1}));
  WaitForResult();
  gm->ActivateWatchAds();
  Advance(0.5);
  EXPECT_TRUE(watch.activeSelf());
  EXPECT_NEAR(watch.transform().localScale().x, 1, 1e-3f);
  gm->DeactivateWatchAds();
  EXPECT_FALSE(watch.activeSelf());
  EXPECT_EQ(watch.transform().localScale(), (Vec3{0, 0, 1}));

  StopAllSounds();
  gm->SuccessfulAds();  // half the run's coins, rounded up
  // The 100 owned and the run's 41 make 141. Half of 41 is 20.5, which is rounded up to 21.
  EXPECT_EQ(PlayerData::GetCoins(), 141 + 21);
  EXPECT_TRUE(gui().successFX->isPlaying());
}

TEST_F(RaceEndTest, TheHeadlessRunReportsTheResultPanel) {
  StartedOnLevel();
  const Reports& reports = engine.Get<Reports>();
  // No result is reported until a panel has been shown, so a reader can tell a race still running
  // from one that paid nothing.
  EXPECT_TRUE(reports.Read("result.coins").is_null());
  EndRun(LoseState::Fuel, 77.5f, 12, 1);
  WaitForResult();
  EXPECT_EQ(reports.Read("result.distance"), "  77m");
  EXPECT_EQ(reports.Read("result.coins"), "+12 Coins");
  EXPECT_EQ(reports.Read("result.diamonds"), "+1 Diamonds");
  EXPECT_EQ(reports.Read("result.status"), "FuelOut");
  // The reward line belongs to a live-race win, so after a single race it reads as null and not as
  // an empty text.
  EXPECT_TRUE(reports.Read("result.reward").is_null());
  EXPECT_EQ(reports.Read("isFinish"), true);
}

// --- racing the new ghost ---

// A run that set a new record offers to race its ghost at once, by mouse, keys or a
// script; the next race is the same level in Ghost mode against that run. A run short
// of the record offers nothing.
TEST_F(RaceEndTest, ANewRecordOffersToRaceItsGhostAtOnceByMouseKeysOrScript) {
  // The race is loaded by name, so that the button can load a scene again in the same way as the
  // real game.
  SceneManager::Register("Level0Race", [this] { Build(0, RaceTrack{.levelIdx = 0}); });
  enum class Way { Mouse, Keys, Script, NoRecord };
  for (const Way way : {Way::Mouse, Way::Keys, Way::Script, Way::NoRecord}) {
    // The run is 50 metres long: a record against 0, but not against a stored 100.
    const int record = way == Way::NoRecord ? 100 : 0;
    PlayerData::SetHighscoreDistance(0, record);
    Database::SetRaceMode(GarageManager::RaceMode::Single);
    SceneManager::LoadScene("Level0Race");
    engine.LoadPendingScene();
    // Loading a scene replaces the manager, so the fixture's pointer is fetched anew here and
    // again after the button.
    gm = GameManager::instance();
    Advance(GameManager::kCountdownSeconds + 1);  // the hidden ghost records a few samples
    EndRun(LoseState::Crash, 50);
    WaitForResult();
    Advance(3);  // every item has popped in
    UIButton& button = *gui().raceGhostBt;
    ASSERT_EQ(button.gameObject().activeSelf(), way != Way::NoRecord) << static_cast<int>(way);
    if (way == Way::NoRecord) continue;
    EXPECT_NEAR(button.transform().localScale().x, 1, 1e-3f);
    // Counted before the button is used, because the ghost object goes with its scene. The new
    // race must report the same number of samples, which shows that it loaded this very run.
    const std::size_t recorded = Ghost::instance()->ghostingData.size();
    ASSERT_GT(recorded, 2u);
    switch (way) {
      case Way::Mouse: {
        // Goes through the camera that shows the button, so the tap also depends on the button
        // being visible and not covered at that point.
        const Vec3 at = UIManager::instance().CameraShowing(button)->WorldToScreenPoint(button.transform().position());
        UIManager::instance().TapScreenPoint({at.x, at.y});
        break;
      }
      case Way::Keys:  // from Continue up to the button above it
        // Each key is held for a frame and released for a frame, so that the two presses are seen
        // as separate ones.
        for (const KeyCode key : {KeyCode::UpArrow, KeyCode::Return}) {
          input.PressKey(key);
          Step();
          input.ReleaseKey(key);
          Step();
        }
        break;
      default:
        ASSERT_TRUE(UIManager::instance().TapControl("RaceGhostButton"));
    }
    Step(3);
    gm = GameManager::instance();
    ASSERT_FALSE(gm->isFinish) << static_cast<int>(way) << ": the race starts again";
    EXPECT_EQ(gm->racemode, GarageManager::RaceMode::Ghost);
    EXPECT_TRUE(gm->againstGhost);
    // The opponent is the player's own run, so it must not be taken for a rival's ghost, and its
    // vehicle is the player's.
    EXPECT_FALSE(gm->isEnemyGhost);
    const Reports& reports = engine.Get<Reports>();
    EXPECT_EQ(reports.Read("ghostSamples"), recorded);
    EXPECT_EQ(reports.Read("opponent"), gm->mc->vehicleSpecs.vehicleName);
  }
}

// --- stage banner ---

class StageBannerTest : public RaceEndTest {
 protected:
  // Looks the banner up on each call, since the view belongs to the scene that is built later in
  // the test.
  LevelCompleteView& view() { return *gui().levelCompleted; }
  static Animator& AnimatorOf(const Ref<SpriteText>& banner) { return *banner->gameObject().GetComponent<Animator>(); }
};

TEST_F(StageBannerTest, TheStartAnnouncesTheFirstTargetAndHidesTheRest) {
  Build(0, RaceTrack{.levelIdx = 0});
  Step();
  // An animator speed of zero holds a banner at the start of its slide; setting the speed to 1
  // lets it run.
  EXPECT_FLOAT_EQ(AnimatorOf(view().levelComplete).speed, 0);
  EXPECT_FLOAT_EQ(AnimatorOf(view().nextLevel).speed, 0);
  Advance(GameManager::kCountdownSeconds + 0.05);
  EXPECT_EQ(view().nextLevel->text, "Next Level : 500m");
  EXPECT_FALSE(view().levelComplete->gameObject().activeSelf());
  EXPECT_FALSE(view().status->gameObject().activeSelf());
  EXPECT_FALSE(view().beatChallenge->gameObject().activeSelf());
  Advance(LevelCompleteView::kNextLevelDelaySeconds - 0.1);
  // Still held 0.1 s before the delay is over; the advance below goes 0.05 s past it.
  EXPECT_FLOAT_EQ(AnimatorOf(view().nextLevel).speed, 0);
  const float waitingX = view().nextLevel->transform().localPosition().x;
  EXPECT_LT(waitingX, -500);  // beside the screen
  Advance(0.15);
  EXPECT_FLOAT_EQ(AnimatorOf(view().nextLevel).speed, 1);
  Advance(0.4);
  const auto layout = RaceHudLayout::Load(platform::ContentFolder() / "hud" / "race_hud.json");
  EXPECT_NEAR(view().nextLevel->transform().localPosition().x, layout.value.Element("next_level").x, 1);  // in its place
  Advance(2);
  EXPECT_GT(view().nextLevel->transform().localPosition().x, 500);  // and out the other side
}

TEST_F(StageBannerTest, EveryStagePassedIsAnnouncedWithItsPosition) {
  StartedOnLevel(50);
  GameObject* ghost = GameObject::Create("GhostRider");
  // The opponent is a bare object and the flags are set by hand, so its z alone decides the
  // player's position.
  gm->ghostTransform = ghost;
  gm->againstGhost = true;
  view().isMultiPlayer = true;
  struct Case {
    float ghostZ;  // the vehicle sits near z = 0
    const char* position;
    int bonus;
  };
  int cash = 0;
  int stage = 0;
  // At -50 the opponent is behind the vehicle, which is first and earns 100. At 300 it is ahead,
  // and second place earns 10, so the run's cash goes from 100 to 110.
  for (const Case c : {Case{-50, "1st", 100}, Case{300, "2nd", 10}}) {
    ++stage;
    ghost->transform().SetPosition({0, 0, c.ghostZ});
    gm->distancePlayer = static_cast<float>(stage) * GameManager::kStageMetres;
    Step();
    cash += c.bonus;
    EXPECT_EQ(view().levelComplete->text, "Level " + std::to_string(stage) + " Completed!");
    EXPECT_TRUE(view().status->gameObject().activeSelf());
    EXPECT_EQ(view().status->text, std::string(c.position) + " Position (+" + std::to_string(c.bonus) + " Coins)");
    EXPECT_EQ(view().status->color, c.bonus == 100 ? LevelCompleteView::kWonColor : LevelCompleteView::kLostColor);
    EXPECT_EQ(view().nextLevel->text, "Next Level : " + std::to_string(stage * 500 + 500) + "m");
    EXPECT_EQ(gm->cash, cash);
    // The coin display adds the coins owned to those of the run: 150 after the first stage and 160
    // after the second.
    EXPECT_EQ(gm->HUDCoin->text, std::to_string(50 + cash));
  }
  // The first stage started the win sound and the second the lose sound. They are a frame apart,
  // so both are still heard.
  EXPECT_TRUE(gui().levelCompleted->winFx->isPlaying());
  EXPECT_TRUE(gui().levelCompleted->loseFx->isPlaying());
}

TEST_F(StageBannerTest, SixStagesAheadEarnSixHundredAndTheMultiplierDoublesThem) {
  StartedOnLevel(0, 0, 1);
  view().isMultiPlayer = true;
  // Calls the banner directly with the player ahead, so six stages need no driving: 6 x 100 = 600.
  for (int stage = 1; stage <= 6; ++stage) view().LevelCompleted(stage, true);
  EXPECT_EQ(gm->cash, 600);
  // EndRun overwrites the run's cash, so the stage bonuses are handed back in. The doubled race
  // then pays 2 x 600 = 1200.
  EndRun(LoseState::Crash, 3000.5f, gm->cash);
  WaitForResult();
  EXPECT_EQ(PlayerData::GetCoins(), 1200);
}

TEST_F(StageBannerTest, WithoutAnOpponentStagesPayNothing) {
  StartedOnLevel();
  // Sound effects are switched on so that the silent win sound below is due to the lack of an
  // opponent and not to the setting.
  Database::isSFXon = true;
  gm->distancePlayer = 500;
  Step();
  EXPECT_EQ(view().levelComplete->text, "Level 1 Completed!");
  EXPECT_TRUE(view().levelComplete->gameObject().activeSelf());
  EXPECT_FALSE(view().status->gameObject().activeSelf());
  EXPECT_EQ(gm->cash, 0);
  EXPECT_FLOAT_EQ(AnimatorOf(view().levelComplete).speed, 1);
  EXPECT_FALSE(view().winFx->isPlaying());
}

TEST_F(StageBannerTest, TheChallengeBannerNamesTheTarget) {
  StartedOnLevel();
  // Called directly, with no opponent in the race: the banner shows the target it is given, in
  // whole metres.
  view().ShowChallenge(1250);
  EXPECT_TRUE(view().beatChallenge->gameObject().activeSelf());
  EXPECT_EQ(view().beatChallenge->text, "Beat your enemy at 1250m!");
  EXPECT_FLOAT_EQ(AnimatorOf(view().beatChallenge).speed, LevelCompleteView::kChallengeSpeed);
}

}  // namespace
