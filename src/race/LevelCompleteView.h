// The stage banner: announces every 500 m stage ("Level 3 Completed!", then the next
// target), and against an opponent pays a stage bonus for the position held when the
// stage was passed. Also shows the live-race challenge. Each banner is a label with an
// animator that slides it through the screen; the race controller calls LevelCompleted
// at the countdown end (stage 0) and at every stage.
#pragma once

#include <string_view>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/gui.h"
#include "platform/handle.h"

class LevelCompleteView : public platform::Behaviour {
 public:
  static constexpr std::string_view kPlayNextLevel = "PlayNextLevel";
  static constexpr float kNextLevelDelaySeconds = 1.7f;  // after the stage banner
  static constexpr int kWonBonus = 100;                  // coins for passing a stage ahead
  static constexpr int kLostBonus = 10;                  // coins for passing it behind
  static constexpr float kChallengeSpeed = 0.9f;         // challenge banner playback rate
  static constexpr platform::Color kWonColor{0.578f, 0.95f, 0.7f, 1};
  static constexpr platform::Color kLostColor{0.95f, 0.578f, 0.578f, 1};

  platform::Ref<platform::SpriteText> levelComplete;  // stage-completed banner
  platform::Ref<platform::SpriteText> nextLevel;      // next-stage banner
  platform::Ref<platform::SpriteText> beatChallenge;  // live-race challenge banner
  platform::Ref<platform::SpriteText> status;         // position line, only against an opponent
  bool isMultiPlayer = false;                         // an opponent is raced
  platform::Ref<platform::AudioSource> winFx, loseFx;
  int bonus = 1000;                                   // coins of the last stage bonus

  LevelCompleteView();

  // Stage n passed (0: the race starts); `won`: the opponent was behind.
  void LevelCompleted(int stage, bool won);
  void ShowChallenge(int distanceMetres);
  void PlayNextLevel();

 protected:
  void Start() override;

 private:
  void PayStageBonus(bool won);
  static void Run(const platform::Ref<platform::SpriteText>& banner, float speed);
  static platform::Animator* AnimatorOf(const platform::Ref<platform::SpriteText>& banner);
};
