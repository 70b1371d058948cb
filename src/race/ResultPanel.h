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

  // The result lines; the reward line stays hidden.
  void FillLines(const std::string& distanceText, int coins, int diamonds);
  // Hides the black screen and shows the background.
  void Show();
  bool IsShown() const;
  // Caption and picture for why the run ended; the live-race states show nothing here.
  void ShowEndStatus(GameManager::LoseState state);
  // The live race's result replaces the end status; only a win shows the reward line.
  void ShowLiveWin(int stages, int coinsPerStage, int reward);
  void ShowLiveLoss();
  // After a run that set a new record: the button that races its ghost at once.
  void OfferNewGhostRace();
  // The coin line, when the race's coins change after the result was frozen.
  void SetCoinLine(int coins);
  // Every item pops in after the one before, the offered new-ghost race last; the pop
  // sound ends each.
  void PopInItems();
  void ShowWatchButton();
  void HideWatchButton();

 private:
  void ShowPicture(std::size_t index);
  void HideLiveRaceItems();
  void PopIn(platform::GameObject& item, float startSeconds);

  GuiList& gui_;
  GameManager& race_;
};
