/*
 * Steers a live race through flags on the race controller. The repeating wait ends by setting
 * versusBot and building the race; from then on CheckWin compares positions each frame, while the
 * end of the bot's recording leads to either a win or a challenge target. Both ways of winning
 * meet in Beating, which starts the race end and the timed coin count-up.
 */
#include "race/LiveRace.h"

#include "controls/ConfettiParticle.h"
#include "platform/gui.h"
#include "race/GuiList.h"
#include "race/LevelCompleteView.h"
#include "race/Money.h"
#include "race/ResultPanel.h"

using namespace platform;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// --- looking for a partner ---

void LiveRace::StartSearching() {
  if (race_.GUIList) SetActive(race_.GUIList->searchingBanner, true);
  race_.InvokeRepeating(GameManager::kWaitingCount, race_.waitingSeconds, race_.waitingSeconds);
}

void LiveRace::WaitingCount() {
  ++race_.waitingCount;
  // Testing for exactly 20 makes the bot race start once; it comes after twenty waits of
  // waitingSeconds, since the first call is itself delayed.
  if (race_.waitingCount != kWaitingCalls) return;
  race_.versusBot = true;
  race_.CancelInvoke(GameManager::kWaitingCount);
  RaceTheBot();
}

// Nobody came: the race is set up as any other, and its opponent step places the bot.
void LiveRace::RaceTheBot() {
  if (race_.GUIList) SetActive(race_.GUIList->searchingBanner, false);
  race_.SetUpRace();
}

// --- the rules ---

bool LiveRace::CheckWin() {
  if (!race_.playerCar) return false;
  const float z = race_.playerCar->transform().position().z;
  const bool passedChallenge = race_.isChallenged && z - race_.challengeTarget > 0;
  // The lead must exceed 501 m: with the player at 1200 and the rival at 699 the race goes on, at
  // 698 it is won.
  const bool liveLead = race_.racemode == GarageManager::RaceMode::Multiplayer && !race_.multiplayerWin &&
                        race_.ghostTransform && LeadWins(z - race_.ghostTransform->transform().position().z);
  if (!passedChallenge && !liveLead) return false;
  Beating();
  return true;
}

// The bot's recording ran out. A run already over has its result.
void LiveRace::OnBotKilled() {
  if (race_.isDead || race_.isFinish || !race_.playerCar) return;
  // With no opponent object the bot counts as standing at 0. Equal positions go to the player, as
  // only a smaller z leads to the challenge.
  const float botZ = race_.ghostTransform ? race_.ghostTransform->transform().position().z : 0;
  if (race_.playerCar->transform().position().z < botZ) {
    BeatChallenge(botZ, false);
  } else {
    Beating();
  }
  ShowPauseButton(false);
  DisableRetry();
}

void LiveRace::BeatChallenge(float distanceMetres, bool lowerPauseButton) {
  // A target the run has already reached sets no challenge, yet the pause button and the retry
  // lock below still apply.
  if (distanceMetres > race_.distancePlayer) {
    if (race_.levelCompletedView) race_.levelCompletedView->ShowChallenge(static_cast<int>(distanceMetres));
    race_.isChallenged = true;
    race_.challengeTarget = distanceMetres;
  }
  ShowPauseButton(lowerPauseButton);
  DisableRetry();
}

void LiveRace::ShowPauseButton(bool lowered) {
  if (!race_.pauseBt) return;
  GameObject& button = race_.pauseBt->gameObject();
  button.SetActive(true);
  if (!lowered) return;
  Transform& t = button.transform();
  // The drop is relative, so every lowered call moves the button a further 70 units.
  t.SetLocalPosition(t.localPosition() - Vec3{0, kPauseButtonDrop, 0});
}

// A live race is not retried alone: its rematch is the partner's to offer.
void LiveRace::DisableRetry() {
  if (race_.replayBt) race_.replayBt->SetControlState(UIButton::CONTROL_STATE::DISABLED);
}

// --- the win ---

void LiveRace::Beating() {
  // The flag lets the cheer, the timers and the race end start only once. It is set before
  // FinishGUI because the live-race reward is paid only when it is set.
  if (race_.multiplayerWin) return;
  race_.multiplayerWin = true;
  race_.isChallenged = false;
  if (ConfettiParticle* confetti = race_.Confetti()) confetti->PlayRain();
  race_.PlayFX("success");
  race_.PlayFX("claps");
  if (race_.GUIList) SetActive(race_.GUIList->trophy, true);
  race_.Invoke(GameManager::kSlowMo, kSlowMoAfterSeconds);
  race_.Invoke(GameManager::kTrophyAway, kTrophyAfterSeconds);
  race_.InvokeRepeating(GameManager::kBeatingCoins, kCountUpStartSeconds, kCountUpStepSeconds);
  race_.FinishGUI();
}

void LiveRace::BeatingCoins() {
  // Coins counted up after the pay-out would never reach the progress store.
  if (race_.isPaidOut || race_.countUpCalls_ >= kCountUpCalls) {
    race_.CancelInvoke(GameManager::kBeatingCoins);
    return;
  }
  // These coins join the run's cash, so a coin multiplier applied at the pay-out doubles them too:
  // 200 counted up become 400.
  race_.cash = Money::Add(race_.cash, kCountUpCoins);
  race_.PlayCoin();
  race_.SetCoinText();
  race_.SetDiamondText();
  // The result line was filled when the race end began, so it is rewritten at each step to keep
  // up.
  if (race_.GUIList) ResultPanel(*race_.GUIList, race_).SetCoinLine(race_.cash);
  if (++race_.countUpCalls_ == kCountUpCalls) race_.CancelInvoke(GameManager::kBeatingCoins);
}
