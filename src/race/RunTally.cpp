/*
 * Publishes a run's figures under fixed names through callbacks that read the race when they are
 * called, so values changed after registration still show. The callbacks hold the race by
 * reference, and it must be alive whenever one runs.
 */
#include "race/RunTally.h"

#include <nlohmann/json.hpp>

#include "platform/report.h"
#include "race/GameManager.h"

namespace {

const char* LoseStateName(GameManager::LoseState state) {
  switch (state) {
    case GameManager::LoseState::Crash: return "Crash";
    case GameManager::LoseState::Drown: return "Drown";
    case GameManager::LoseState::Fuel: return "Fuel";
    case GameManager::LoseState::Win: return "Win";
    case GameManager::LoseState::Lose: return "Lose";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace

void RunTally::RegisterReports(GameManager& race) {
  auto& reports = platform::Engine::Current().Get<platform::Reports>();
  reports.Register("coinsCollected", &race, [&race] { return race.tally.coinsPicked; });
  reports.Register("diamonds", &race, [&race] { return race.diamond; });
  reports.Register("airtimeBonus", &race, [&race] { return race.tally.airtimeCoins; });
  reports.Register("flips", &race, [&race] { return race.tally.flips; });
  // loseState counts only once isDead is set; the explicit json return type lets one callback give
  // either null or a string.
  reports.Register("loseStateName", &race, [&race]() -> nlohmann::json {
    if (!race.isDead) return nullptr;
    return LoseStateName(race.loseState);
  });
}
