// What the race's result panel shows: the distance, coin and diamond lines, the end
// status caption with its picture, the live-race reward line, the items that pop in
// one after the other, the new-ghost race and the watch-advertisement button. Works on the HUD objects of
// a GuiList; the race end decides what goes in.
#pragma once

#include <string>

#include "race/GameManager.h"

class GuiList;

class ResultPanel {
 public:
  static constexpr std::size_t kItemsWithoutReward = 6;  // the reward line's items come after these

  ResultPanel(GuiList& gui, GameManager& race) : gui_(gui), race_(race) {}

  // The result lines. The reward line stays hidden, unless the race's coins are doubled:
  // then it says so and how many doubled races remain.
  void FillLines(const std::string& distanceText, int coins, int diamonds);
  // Hides the black screen and shows the background.
  void Show();
  bool IsShown() const;
  // Caption and picture for why the run ended; the live-race states show nothing here.
  void ShowEndStatus(GameManager::LoseState state);
  // The live race's result replaces the end status; only a win shows the reward line.
  void ShowLiveWin(int stages, int coinsPerStage, int reward);
  void ShowLiveLoss();
  // After a run that set a new record: the button that races its ghost at once, in
  // the place of the reward line.
  void OfferNewGhostRace();
  // The coin line, when the race's coins change after the result was frozen. Before the
  // pay-out it shows what the pay-out will give: doubled, and marked "(x2)", while the
  // multiplier lasts.
  void SetCoinLine(int coins);
  // "Coins doubled! N more doubled races" (after this one), or the last one's words.
  static std::string MultiplierNote(int racesLeftAfterThis);
  // Every item pops in after the one before, the offered new-ghost race last; the pop
  // sound ends each. The watch button for the advertisement bonus comes with them while
  // the race paid coins and the player has ads on.
  void PopInItems();
  void ShowWatchButton();
  void HideWatchButton();

 private:
  void ShowPicture(std::size_t index);
  void HideLiveRaceItems();
  void PopIn(platform::GameObject& item, float startSeconds);
  // The pay-out still to come doubles the race's coins.
  bool CoinsDoubled() const;

  GuiList& gui_;
  GameManager& race_;
};
