#include "race/RaceEnd.h"

#include <string>
#include <vector>

#include "controls/Blinking.h"
#include "controls/ConfettiParticle.h"
#include "ghost/Ghost.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/report.h"
#include "platform/settings.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/EnemyManager.h"
#include "race/GuiList.h"
#include "race/Money.h"
#include "race/ObjectReference.h"
#include "race/ResultPanel.h"
#include "services/UniversalGameServicesManager.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

// --- first half ---

void RaceEnd::FreezeResult() {
  race_.CancelStuckCount();
  MakeWaterTriggersAgain();
  StopGhostRecording();
  LoosenCoins();
  race_.HideGui();
  if (race_.isDead) PlayEndSounds();
  if (race_.GUIList) {
    const std::string distance = race_.distanceText ? race_.distanceText->text : std::string();
    ResultPanel(*race_.GUIList, race_).FillLines(distance, race_.cash, race_.diamond);
  }
  race_.SetFuelWarning(false);
  race_.isFinish = true;
  SubmitDistanceScore();
  if (WholeDistance() >= kHorizonChaserMetres) UnlockAchievement(AchievementType::TheHorizonChaser);
  race_.CheckLose();
  race_.recordTested_ = true;
  StoreRecord();
  DecideOpponentBeaten();
}

void RaceEnd::MakeWaterTriggersAgain() {
  // The water vehicle's solid water must not hold up the loose coins and bodies now.
  const auto makeTriggers = [](const std::vector<Ref<Collider>>& colliders) {
    for (const auto& water : colliders) {
      if (water) water->SetIsTrigger(true);
    }
  };
  makeTriggers(race_.waterTop);
  for (const auto& module : race_.activeModul) {
    if (auto* descriptor = module ? module->GetComponent<ObjectReference>() : nullptr) makeTriggers(descriptor->waterColliders);
  }
}

void RaceEnd::LoosenCoins() {
  for (const auto& module : race_.activeModul) {
    if (auto* descriptor = module ? module->GetComponent<ObjectReference>() : nullptr) descriptor->ActivateCoinCollider();
  }
}

// The engine and the music stop; a finish line crossed is cheered, any other end is lost.
void RaceEnd::PlayEndSounds() {
  if (race_.mc && race_.mc->audioSource) race_.mc->audioSource->Stop();
  if (AudioSource* music = race_.MusicSource()) music->Stop();
  if (race_.loseState != GameManager::LoseState::Win) {
    race_.PlayFX("lose");
    return;
  }
  race_.PlayFX("success");
  race_.PlayFX("claps");
}

void RaceEnd::StoreRecord() {
  if (!HasLevel()) return;
  const int metres = static_cast<int>(race_.distancePlayer);
  if (race_.bestDistance >= metres) return;
  PlayerData::SetHighscoreDistance(race_.levelIdx, metres);
  if (race_.isLose) return;
  race_.saveGhost = true;
  RecordGhostVehicle();
}

// --- second half ---

void RaceEnd::ShowResultAndPay() {
  // Everything the race end stores is one commit: a game killed halfway must not keep
  // the coins without the diamonds, or use up a doubled race without paying it.
  PlayerPrefs::Batch batch;
  if (!race_.isLose) RecordGhostVehicle();
  Database::isReturned = true;
  ++Database::rateCount;
  PlayerPrefs::SetInt("RateCount", Database::rateCount);
  if (race_.saveGhost) SaveGhostFile();
  if (race_.saveGhostPointer) AdvanceOpponentProgress();
  if (race_.GUIList) {
    ShowPanelAndPay(*race_.GUIList);
  } else {
    Debug::Log("RaceEnd: no GuiList; the run is paid without a result panel");
    PayOut();
  }
  UploadCloudSave();
}

void RaceEnd::ShowPanelAndPay(GuiList& gui) {
  ResultPanel panel(gui, race_);
  panel.Show();
  if (ConfettiParticle* confetti = race_.Confetti()) confetti->StopExplosions();
  panel.ShowEndStatus(race_.loseState);
  if (race_.loseState == GameManager::LoseState::Drown && race_.mc && race_.mc->audioSource) {
    race_.mc->audioSource->Stop();
  }
  if (race_.racemode == GarageManager::RaceMode::Multiplayer) {
    PayLiveRaceReward(panel);
  } else if (race_.ghostFileWritten) {
    // The live race's reward line holds the button's place, and its rematch is the partner's.
    panel.OfferNewGhostRace();
  }
  PayOut();
  panel.PopInItems();
  if (auto* prompt = gui.touchContinue ? gui.touchContinue->GetComponent<Blinking>() : nullptr) prompt->StartBlink();
}

void RaceEnd::PayLiveRaceReward(ResultPanel& panel) {
  if (!race_.multiplayerWin) {
    panel.ShowLiveLoss();
    return;
  }
  const int stages = race_.level + 1;
  const int reward = stages * Database::winReward;
  panel.ShowLiveWin(stages, Database::winReward, reward);
  race_.cash = Money::Add(race_.cash, reward);
}

void RaceEnd::PayOut() {
  race_.cash = ApplyCoinMultiplier(race_.cash);
  PlayerData::SetCoins(Money::Add(PlayerData::GetCoins(), race_.cash));
  PlayerData::SetDiamonds(Money::Add(PlayerData::GetDiamonds(), race_.diamond));
  if (race_.cash > kMillionaireCoins) UnlockAchievement(AchievementType::TheMountainMillionaire);
  race_.isPaidOut = true;
}

int RaceEnd::ApplyCoinMultiplier(int cash) {
  if (PlayerData::coinMultiplier <= 0) return cash;
  PlayerData::SetCoinMultiplier(PlayerData::coinMultiplier - 1);
  return Money::Add(cash, cash);
}

// --- helpers ---

bool RaceEnd::HasLevel() const { return race_.levelIdx >= 0 && race_.levelIdx < PlayerData::LEVELS; }

// A new record's file is written before the key that names its vehicle, so that a
// crash between the two, or a file that could not be written, never leaves the key
// pointing at a run that is not on disk.
void RaceEnd::RecordGhostVehicle() {
  if (!HasLevel() || !race_.mc) return;
  if (race_.saveGhost) {
    SaveGhostFile();
    if (!race_.ghostFileWritten) return;
  }
  PlayerData::SetCurrentGhost(race_.levelIdx, race_.mc->carIdx);
}

std::int64_t RaceEnd::WholeDistance() const { return static_cast<std::int64_t>(race_.distancePlayer); }

void RaceEnd::UnlockAchievement(AchievementType type) {
  if (UniversalGameServicesManager* services = UniversalGameServicesManager::Instance()) services->UnlockAchievement(type);
}

void RaceEnd::StopGhostRecording() {
  if (Ghost::exists()) Ghost::instance()->StopRecord();
}

// Ghost and Battle runs: ahead of an opponent whose recording ran out sets saveGhostPointer.
void RaceEnd::DecideOpponentBeaten() {
  using RaceMode = GarageManager::RaceMode;
  if (race_.racemode != RaceMode::Ghost && race_.racemode != RaceMode::Battle) return;
  if (race_.isLose || !race_.playerCar || !Ghost::exists()) return;
  const Ghost& ghost = *Ghost::instance();
  const bool ahead = race_.playerCar->transform().position().z > ghost.transform().position().z;
  if (ahead && ghost.isDead) race_.saveGhostPointer = true;
}

// Once per run: the first of the record's two callers writes the file.
void RaceEnd::SaveGhostFile() {
  if (race_.ghostFileWritten || !HasLevel() || !Ghost::exists()) return;
  race_.ghostFileWritten = Ghost::instance()->SaveData();
}

// The beaten opponent moves the level's rival ladder on.
void RaceEnd::AdvanceOpponentProgress() {
  if (!HasLevel()) return;
  const bool ownGhost = race_.ghostEnemy >= EnemyManager::kTiers || Database::againstGhost;
  if (ownGhost) {
    RecordGhostVehicle();
    return;
  }
  PlayerData::SetCurrentEnemy(race_.levelIdx, race_.ghostEnemy + 1);
}

// The level's leaderboard (the board whose value is the level index) takes the whole
// distance of every run, not only of a new record: the services keep the best.
void RaceEnd::SubmitDistanceScore() {
  UniversalGameServicesManager* services = UniversalGameServicesManager::Instance();
  if (!services || !HasLevel()) return;
  services->SubmitScore(static_cast<LeaderboardType>(race_.levelIdx), WholeDistance());
}

// The progress goes up as the cloud save.
void RaceEnd::UploadCloudSave() {
  if (UniversalGameServicesManager* services = UniversalGameServicesManager::Instance()) services->UploadCloudSave();
}

// --- reports ---

void RaceEnd::RegisterReports(GameManager& race) {
  auto& reports = Engine::Current().Get<Reports>();
  const auto line = [&race](Ref<SpriteText> GuiList::*member) {
    return [&race, member]() -> nlohmann::json {
      const SpriteText* label = race.GUIList ? ((*race.GUIList).*member).get() : nullptr;
      if (!race.isPaidOut || !label || !label->gameObject().activeSelf()) return nullptr;
      return label->text;
    };
  };
  reports.Register("result.distance", &race, line(&GuiList::distanceFin));
  reports.Register("result.coins", &race, line(&GuiList::coinFin));
  reports.Register("result.diamonds", &race, line(&GuiList::diamondFin));
  reports.Register("result.reward", &race, line(&GuiList::rewardFin));
  reports.Register("result.status", &race, [&race]() -> nlohmann::json {
    if (!race.isPaidOut || !race.GUIList || !race.GUIList->endStatus) return nullptr;
    for (const auto& picture : race.GUIList->endVisual) {
      const SpriteAnimation* caption = race.GUIList->endStatus->currentAnimation();
      if (picture && picture->activeSelf() && caption) return caption->name;
    }
    return nullptr;
  });
  reports.Register("isFinish", &race, [&race] { return race.isFinish; });
}
