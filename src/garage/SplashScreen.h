// The two splash stages before the garage. The first stage (the app's first scene,
// "Boot") loads the progress store and plays the game's jingle; the title stage
// ("Splash") fades the title in from black and out again. Each stage then opens the next
// scene ("Splash", then "Garage"); a tap, a click or any key opens it at once.
//
// The scene builder (SplashSceneBuilder.h) sets the fields from content before the
// first frame; the jingle is the AudioSource on the component's own object.
#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"

namespace platform {
class GameObject;
}

class SplashScreen : public platform::Behaviour {
 public:
  static constexpr std::string_view kLoadLevel = "LoadLevel";
  static constexpr std::string_view kPlayJingle = "PlayJingle";
  static constexpr std::string_view kBootScene = "Boot";
  static constexpr std::string_view kTitleScene = "Splash";
  static constexpr std::string_view kGarageScene = "Garage";

  platform::Ref<platform::GameObject> blackScreen;  // full-screen black cover the title stage fades
  float inTime = 1;    // seconds of the fade-in
  float onTime = 1;    // seconds the stage holds
  float outTime = 1;   // seconds of the fade-out
  bool isQuorrel = false;  // true: the first stage; false: the title stage
  float jingleDelaySeconds = 1.6f;  // first stage: from its first frame to the jingle

  SplashScreen();

  // Opens the next scene; once per stage, however often it is asked.
  void LoadLevel();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartFirstStage();
  void StartTitleStage();
  void PlayJingle();
  static bool SkipPressed();

  bool leaving_ = false;
};
