// The daily bonus, the advertisement reward and the coin multiplier (the gift box is
// its own component, GiftManager).
#include <chrono>

#include "garage/DialogueBox.h"
#include "garage/GarageManager.h"
#include "garage/RewardTimes.h"
#include "platform/log.h"
#include "platform/wall_clock.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/Money.h"

using namespace platform;
using reward_times::Stored;

// The very first check only starts the window. A stored date later than now means the
// clock was set back: the window restarts from now without a bonus, so winding the
// clock back and forth never pays twice in a day. A date that cannot be read must not
// cost the player the bonus: it pays, and the date is written anew in the fixed form.
void GarageManager::DayCheck() {
  const LocalTime now = WallClock::Current().Now();
  const Stored last = reward_times::Read(kPlayDateKey);
  switch (last.state) {
    case Stored::State::Absent:
      reward_times::Write(kPlayDateKey, now);
      return;
    case Stored::State::Unreadable:
      Debug::Log("GarageManager: the stored PlayDate is no date; granting the daily bonus");
      break;
    case Stored::State::Readable:
      if (last.time > now) {
        Debug::Log("GarageManager: the stored PlayDate lies in the future; the daily bonus waits a day from now");
        reward_times::Write(kPlayDateKey, now);
        return;
      }
      if (now - last.time < std::chrono::hours{24}) return;
      break;
  }
  reward_times::Write(kPlayDateKey, now);
  DailyBonus();
}

void GarageManager::DailyBonus() {
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToDailyBonus(kDailyBonusCoins);
}

void GarageManager::AddCoinsAndClose() {
  AddCash(kDailyBonusCoins);
  CloseDialog();
}

// The coins come with the dialog, not with its OK: closing it any way keeps them.
void GarageManager::SuccessfulAds() {
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToAds(Database::adsReward);
  AddCash(Database::adsReward);
}

void GarageManager::EnableCoinMultiplier() {
  PlayerData::SetCoinMultiplier(Money::Add(PlayerData::coinMultiplier, Database::MAX_COINMULTIPLIER));
  PlayClickFx();
}

void GarageManager::WatchOffer() { CloseDialog(); }
