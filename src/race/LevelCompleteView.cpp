/*
 * Announces finished stages and challenges with animated text banners, and pays the multiplayer
 * stage bonus. Start freezes the banner animators; Run later gives one a speed and rewinds it,
 * which makes the banner play. LevelCompleted shows its caption at once and schedules
 * PlayNextLevel, so the next target follows after a delay.
 */
#include "race/LevelCompleteView.h"

#include <string>

#include "race/Database.h"
#include "race/GameManager.h"

using namespace platform;

namespace {

void SetShown(const Ref<SpriteText>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

}  // namespace

// Registers the method under the name that LevelCompleted later hands to Invoke.
LevelCompleteView::LevelCompleteView() { Expose(std::string(kPlayNextLevel), &LevelCompleteView::PlayNextLevel); }

void LevelCompleteView::Start() {
  // The banners wait off screen until a stage is announced.
  for (const auto& banner : {levelComplete, nextLevel, beatChallenge}) {
    if (Animator* animator = AnimatorOf(banner)) animator->speed = 0;
  }
}

void LevelCompleteView::LevelCompleted(int stage, bool won) {
  // Stage 0 or below means no finished stage: the next target is still announced, but without a
  // caption or bonus.
  if (stage <= 0) {
    SetShown(status, false);
    SetShown(beatChallenge, false);
    SetShown(levelComplete, false);
  } else {
    SetShown(levelComplete, true);
    if (levelComplete) levelComplete->text = "Level " + std::to_string(stage) + " Completed!";
    Run(levelComplete, 1);
    if (isMultiPlayer) {
      PayStageBonus(won);
    } else {
      SetShown(status, false);
    }
  }
  if (nextLevel) {
    // The target is the end of the following stage: if stages were 500 m long, stage 2 would give
    // 2 * 500 + 500 = 1500.
    const int target = stage * static_cast<int>(GameManager::kStageMetres) + static_cast<int>(GameManager::kStageMetres);
    nextLevel->text = "Next Level : " + std::to_string(target) + "m";
  }
  Invoke(kPlayNextLevel, kNextLevelDelaySeconds);
}

void LevelCompleteView::PayStageBonus(bool won) {
  bonus = won ? kWonBonus : kLostBonus;
  if (status) {
    status->gameObject().SetActive(true);
    status->text = std::string(won ? "1st" : "2nd") + " Position (+" + std::to_string(bonus) + " Coins)";
    status->color = won ? kWonColor : kLostColor;
  }
  const Ref<AudioSource>& fx = won ? winFx : loseFx;
  if (fx && Database::isSFXon) fx->Play();
  // The coins are paid even when the label or the sound is missing.
  if (GameManager* race = GameManager::instance()) race->AddCash(bonus);
}

void LevelCompleteView::PlayNextLevel() { Run(nextLevel, 1); }

void LevelCompleteView::ShowChallenge(int distanceMetres) {
  SetShown(beatChallenge, true);
  if (beatChallenge) beatChallenge->text = "Beat your enemy at " + std::to_string(distanceMetres) + "m!";
  Run(beatChallenge, kChallengeSpeed);
}

void LevelCompleteView::Run(const Ref<SpriteText>& banner, float speed) {
  Animator* animator = AnimatorOf(banner);
  if (!animator) return;
  animator->speed = speed;
  // Starting the current state again from time 0 lets a banner that has already run play once
  // more.
  animator->Play(animator->currentState(), -1, 0);
}

Animator* LevelCompleteView::AnimatorOf(const Ref<SpriteText>& banner) {
  return banner ? banner->gameObject().GetComponent<Animator>() : nullptr;
}
