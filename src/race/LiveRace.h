// The live two-player race, as this desktop game runs it: there is no partner service,
// so a Multiplayer race looks for a partner ("Searching for a player...", WaitingCount
// repeating), races a bot after the twentieth look, and only then runs the race set-up,
// whose opponent step places a random rival of the level as the bot. The live race's
// rules follow: a lead of more than 501 m wins; when the bot's recording runs out the
// player wins if ahead, or is challenged to pass the point where the bot crashed; the
// win is cheered (confetti, slow motion, the trophy, a coin count-up) and starts the race
// end, which pays the live-race reward.
//
// GameManager's live-race hooks (WaitingCount, OnBotKilled, BeatChallenge, Beating,
// BeatingCoins) call these; a LiveRace lives for one call and works on the controller's
// members.
#pragma once

#include "race/GameManager.h"

class LiveRace {
 public:
  static constexpr int kWaitingCalls = 20;            // looks for a partner before racing a bot
  static constexpr float kWinningLeadMetres = 501;    // a lead beyond this wins the race
  static constexpr float kSlowMoAfterSeconds = 0.35f;  // after the win, the slow motion starts
  static constexpr float kTrophyAfterSeconds = 0.55f;  // and then the trophy pops away, time runs again
  static constexpr float kPauseButtonDrop = 70;       // GUI units the challenge moves the pause button down
  static constexpr int kCountUpCoins = 20;            // coins of one count-up step
  static constexpr int kCountUpCalls = 10;            // steps of the count-up (200 coins)
  // The count-up runs after the slow motion and ends long before the race end pays out.
  static constexpr float kCountUpStartSeconds = 0.6f;
  static constexpr float kCountUpStepSeconds = 0.15f;

  explicit LiveRace(GameManager& race) : race_(race) {}

  // Whether a lead (player's body z minus the opponent rider's z, metres) wins the race.
  static bool LeadWins(float leadMetres) { return leadMetres > kWinningLeadMetres; }

  // The race scene is up in Multiplayer mode: the search begins.
  void StartSearching();
  void WaitingCount();
  // Every frame of a running race: a passed challenge or, in a live race, a winning lead
  // wins. True when the race was won now.
  bool CheckWin();
  void OnBotKilled();
  void BeatChallenge(float distanceMetres, bool lowerPauseButton);
  void Beating();
  void BeatingCoins();

 private:
  void RaceTheBot();
  void ShowPauseButton(bool lowered);
  void DisableRetry();

  GameManager& race_;
};
