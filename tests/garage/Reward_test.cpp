// The garage's coin rewards: the daily bonus over the stored "PlayDate", the reward of
// a watched advertisement and the coin-multiplier badge, in the real garage scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/LocalAdNetwork.h"
#include "garage/CoinMultiplierBadge.h"
#include "garage/DialogueBox.h"
#include "platform/wall_clock.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

constexpr const char* kNow = "2026-12-25T00:01:00";

class RewardTest : public GarageTest {
 protected:
  // The garage opened at `now` with 1000 coins.
  void OpenAt(const char* now) {
    PlayerPrefs::SetInt("Cash", 1000);
    WallClock::Current().SetNow(*ParseLocalTime(now));
    Open();
  }
  DialogueBox& dialog() { return *garage->dialogBox->GetComponent<DialogueBox>(); }
  bool DialogShown() const { return Shown(garage->dialogBox); }
  // Leaves for a race and comes back to the garage, as the game does.
  void Reopen() {
    engine.DestroyAllObjects(true);
    Database::isReturned = true;
    Open();
  }
};

struct StoredDate {
  const char* name;
  std::optional<std::string> playDate;  // nothing: never written
  bool bonus;                           // the daily bonus dialog shows
  const char* playDateAfter;            // what "PlayDate" holds afterwards
  bool logged;                          // the garage says why it treated the date so
};

class DailyBonusTest : public RewardTest, public testing::WithParamInterface<StoredDate> {};

TEST_P(DailyBonusTest, PaysOnceAFullDayAfterTheLastGrant) {
  const StoredDate& c = GetParam();
  if (c.playDate) PlayerPrefs::SetString("PlayDate", *c.playDate);
  OpenAt(kNow);

  EXPECT_EQ(DialogShown(), c.bonus);
  EXPECT_EQ(garage->onDialog, c.bonus);
  EXPECT_EQ(PlayerPrefs::GetString("PlayDate"), c.playDateAfter);
  EXPECT_EQ(log.Contains("GarageManager: the stored PlayDate"), c.logged);
  if (c.bonus) {
    EXPECT_EQ(dialog().title->text, "Daily Bonus");
    EXPECT_EQ(dialog().body->text, "You got Daily Bonus : 100 coins");
    EXPECT_EQ(garage->cash, 1000);  // the bonus comes with OK
    Tap("DialogBoxSingleOkButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(garage->onDialog);
    EXPECT_TRUE(garage->successFx->isPlaying());
  }
  const int paid = c.bonus ? 100 : 0;
  EXPECT_EQ(garage->cash, 1000 + paid);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1000 + paid);

  // Back from a race: nothing more.
  Reopen();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1000 + paid);
}

INSTANTIATE_TEST_SUITE_P(
    StoredDates, DailyBonusTest,
    testing::Values(StoredDate{"None", std::nullopt, false, kNow, false},
                    StoredDate{"Empty", "", false, kNow, false},
                    StoredDate{"YesterdayAt2359", "2026-12-24T23:59:00", false, "2026-12-24T23:59:00", false},
                    StoredDate{"Exactly24Hours", "2026-12-24T00:01:00", true, kNow, false},
                    StoredDate{"TwoDays", "2026-12-23T08:00:00", true, kNow, false},
                    StoredDate{"23Hours59Minutes", "2026-12-24T00:02:00", false, "2026-12-24T00:02:00", false},
                    StoredDate{"ClockSetBack", "2026-12-26T09:00:00", false, kNow, true},
                    StoredDate{"LocaleText", "12/24/2026 00:01:00", true, kNow, true},
                    StoredDate{"NoSuchDay", "2026-02-30T10:00:00", true, kNow, true},
                    StoredDate{"TrailingZone", "2026-12-24T00:01:00Z", true, kNow, true},
                    StoredDate{"Garbage", "\x01not a date", true, kNow, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Winding the clock forward for a bonus and back again never pays twice in one day:
// the stored future date restarts the window at the real now.
TEST_F(RewardTest, AClockWoundForwardAndBackPaysOnlyOnce) {
  PlayerPrefs::SetString("PlayDate", "2026-12-24T00:00:00");
  OpenAt("2026-12-27T12:00:00");  // two days on: the bonus
  Tap("DialogBoxSingleOkButton");
  EXPECT_EQ(garage->cash, 1100);

  WallClock::Current().SetNow(*ParseLocalTime(kNow));  // back to the real date
  Reopen();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(PlayerPrefs::GetString("PlayDate"), kNow);
  WallClock::Current().Advance(std::chrono::hours{23});
  Reopen();
  EXPECT_FALSE(DialogShown());
  WallClock::Current().Advance(std::chrono::hours{1});
  Reopen();
  EXPECT_TRUE(DialogShown());
}

// The bonus is paid by its one button; the back key answers the dialog the same way
// instead of throwing the day's coins away.
TEST_F(RewardTest, TheBackKeyCollectsTheDailyBonusToo) {
  PlayerPrefs::SetString("PlayDate", "2026-12-24T00:00:00");
  OpenAt(kNow);
  ASSERT_TRUE(DialogShown());
  Key(KeyCode::Escape);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1100);
}

TEST_F(RewardTest, TheAdvertisementRewardIsPaidBeforeItsDialogCloses) {
  OpenAt(kNow);
  garage->SuccessfulAds();
  Step();
  EXPECT_TRUE(DialogShown());
  EXPECT_TRUE(garage->onDialog);
  EXPECT_EQ(dialog().title->text, "Congratulation");
  EXPECT_EQ(dialog().body->text, "Successfully watch ads! You got 500 coins!");
  EXPECT_EQ(garage->cash, 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1500);
  EXPECT_EQ(garage->cashText->text, "1500");
  EXPECT_TRUE(garage->successFx->isPlaying());
  Tap("DialogBoxSingleOkButton");
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(garage->cash, 1500);
}

// The badge by the balances shows the doubled races left and grants ten more for a
// watched ad.
TEST_F(RewardTest, TheMultiplierBadgeShowsTheRacesLeftAndGrantsTenMore) {
  ads_test::InstallLocalAdNetwork(engine, dataDir);
  PlayerPrefs::SetInt("CoinMultiplier", 3);
  OpenAt(kNow);
  ASSERT_TRUE(ads_test::RewardedAdLoaded(engine));
  const auto caption = [&] { return garage->coinMultiplierBadge->GetComponent<CoinMultiplierBadge>()->caption->text; };
  EXPECT_EQ(caption(), "x2 coins: 3 races");
  Tap("CoinMultiplierButton");
  ads_test::WatchToTheEnd(engine);
  Step();
  EXPECT_EQ(PlayerData::coinMultiplier, 13);
  EXPECT_EQ(PlayerPrefs::GetInt("CoinMultiplier"), 13);
  EXPECT_EQ(caption(), "x2 coins: 13 races");

  PlayerData::SetCoinMultiplier(1);
  Step();
  EXPECT_EQ(caption(), "x2 coins: 1 race");
  PlayerData::SetCoinMultiplier(0);
  Step();
  EXPECT_EQ(caption(), "Get x2 coins");
}

}  // namespace
