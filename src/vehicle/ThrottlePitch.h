// The start-of-race engine rev: one swell of the engine pitch, from basePitch up to
// basePitch + 2 after half a second and back after one second. Sits on the race HUD;
// the race controller starts it during race set-up with the player's engine sound.
// When it ends the vehicle's own per-frame update takes the engine pitch over.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"

class ThrottlePitch : public platform::Behaviour {
 public:
  static constexpr std::string_view kStopPitch = "StopPitch";
  static constexpr float kRevSeconds = 1;
  static constexpr float kRevHeight = 2;  // pitch added at the top of the swell

  float basePitch = 1;
  platform::Ref<platform::AudioSource> soundSource;
  bool isActive = false;
  float startTime = 0;  // game time of the rev's start, seconds

  ThrottlePitch();

  void Pitching(platform::AudioSource& sound, float pitch);
  void StopPitch();

 protected:
  void Update() override;
};
