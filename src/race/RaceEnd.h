// The race end. When the run is over (crash, drowning, empty tank, explosion, finish
// line) the race controller freezes the result: the record test, a new record and the
// ghost decision. 4.5 s later it shows the result panel, applies the coin multiplier,
// pays the run's coins and diamonds into the progress store and reports achievements.
// GameManager runs each half once per race (FinishGUI, FinishDelay); a RaceEnd lives
// for one call and works on the controller's members.
#pragma once

#include <cstdint>

#include "race/GameManager.h"
#include "services/AchievementType.h"

class GuiList;
class ResultPanel;

class RaceEnd {
 public:
  static constexpr float kFinishDelaySeconds = 4.5f;
  static constexpr int kHorizonChaserMetres = 5000;  // a whole distance of this or more unlocks it
  static constexpr int kMillionaireCoins = 1000;     // more coins than this in one race unlock it

  explicit RaceEnd(GameManager& race) : race_(race) {}

  // First half: the result is frozen and the records are decided.
  void FreezeResult();
  // Second half: the result panel, the multiplier and the pay-out.
  void ShowResultAndPay();

  // No record: the run is not strictly farther than the stored record.
  static bool IsLose(float distanceMetres, int recordMetres) { return distanceMetres <= static_cast<float>(recordMetres); }
  // Coins of the run after the multiplier; uses up one doubled race.
  static int ApplyCoinMultiplier(int cash);
  // The result panel's texts as the headless runner reports them.
  static void RegisterReports(GameManager& race);

 private:
  bool HasLevel() const;
  void MakeWaterTriggersAgain();
  void LoosenCoins();
  void PlayEndSounds();
  void StoreRecord();
  void ShowPanelAndPay(GuiList& gui);
  void PayLiveRaceReward(ResultPanel& panel);
  void PayOut();
  void RecordGhostVehicle();
  std::int64_t WholeDistance() const;
  static void UnlockAchievement(AchievementType type);
  // Steps that the ghost recorder, the rival ladder and the game services take on
  // once they exist; the rest of the race end runs without them.
  void StopGhostRecording();
  void DecideOpponentBeaten();
  void SaveGhostFile();
  void AdvanceOpponentProgress();
  void SubmitDistanceScore();
  void UploadCloudSave();

  GameManager& race_;
};
