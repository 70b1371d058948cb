// What a run has earned, counted by where it came from: the race controller's `cash`
// only holds the sum, and balance reports and tests need the parts (coins picked up,
// airtime bonus paid at landings, flips). Counted as the pay happens, never reset
// during the run; the race controller owns one and reports it by name.
#pragma once

class GameManager;

struct RunTally {
  int coinsPicked = 0;   // value of the coins picked up on the track
  int airtimeCoins = 0;  // airtime bonus paid at landings, coins
  int flips = 0;         // back and front flips, each paid at once

  // The run's figures under "coinsCollected", "diamonds", "airtimeBonus", "flips" and
  // "loseStateName" (null while the run goes on).
  static void RegisterReports(GameManager& race);
};
