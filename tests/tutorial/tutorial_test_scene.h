// The real "Tutorial" scene, headless, for the tutorial tests: a fresh data folder and
// the shared state of a fresh process (a GarageTest), every game scene registered, and
// a player who follows the instructions by pressing the named drive buttons through
// the GUI manager, exactly as a finger or the headless runner would.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "controls/MoveButtonController.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "race/GameManager.h"
#include "scenes/tutorial/TutorialScene.h"
#include "support/garage_test_scene.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialProgress.h"
#include "vehicle/Motorcycle_Controller.h"

class TutorialTest : public GarageTest {
 public:
  struct PhaseMet {
    Tutorial::TutorialPhase phase;
    float gameSeconds;
  };

 protected:
  using Phase = Tutorial::TutorialPhase;
  static constexpr const char* kThrottle = "MoveForwardButton";
  static constexpr const char* kBrake = "MoveReverseButton";
  static constexpr const char* kOk = "TutorialOkButton";
  static constexpr int kFrameBudget = 60 * 120;  // two minutes of frames for any lesson
  static constexpr int kTiltFrames = 30;         // a half-second hold of a tilt button

  // A first launch: nothing says the tutorial is behind the player.
  TutorialTest() {
    RegisterTutorialScene();
    platform::PlayerPrefs::DeleteKey(tutorial_progress::kDoneKey);
  }

  // Loads the tutorial and runs its first frame.
  void LoadTutorial() {
    platform::SceneManager::LoadScene(kTutorialSceneName);
    engine.LoadPendingScene();
    Step();
    Remember();
    ASSERT_TRUE(tutorial) << "the tutorial scene was not built";
  }

  // Lets go of every button and starts again from an empty scene.
  void Restart() {
    while (!held_.empty()) Release(held_.begin()->c_str());
    engine.DestroyAllObjects(true);
    platform::Time::SetTimeScale(1);
    tutorial = nullptr;
    met.clear();
  }

  // Follows the instructions until the tutorial reaches `target` (or leaves the scene).
  void LeadUntil(Phase target) {
    for (int frame = 0; frame < kFrameBudget; ++frame) {
      if (!tutorial || static_cast<int>(tutorial->phase) >= static_cast<int>(target)) return;
      FollowInstruction();
      Step();
      Remember();
    }
    FAIL() << "the tutorial never reached " << Tutorial::PhaseName(target);
  }

  // Runs frames until the garage is the scene, following the instructions on the way.
  void LeadToGarage() {
    LeadUntil(Phase::Finish);
    for (int frame = 0; frame < kFrameBudget && platform::SceneManager::GetActiveSceneName() != "Garage"; ++frame) {
      Step();
      Remember();
    }
  }

  void Hold(const char* control) {
    if (held_.count(control)) return;
    ASSERT_TRUE(gui().PressControl(control)) << control;
    held_.insert(control);
  }
  void Release(const char* control) {
    if (!held_.count(control)) return;
    gui().ReleaseControl(control);
    held_.erase(control);
  }
  void TapButton(const char* control) {
    ASSERT_TRUE(gui().TapControl(control)) << control;
    Step(2);
    Remember();
  }
  // Holds the button for `frames` frames and lets go.
  void HoldFor(const char* control, int frames) {
    Hold(control);
    Step(frames);
    Release(control);
    Step();
    Remember();
  }

  platform::Transform* Body() const {
    GameManager* race = GameManager::instance();
    return race && race->player ? race->player->transform().Find("body") : nullptr;
  }
  Motorcycle_Controller* Vehicle() const {
    GameManager* race = GameManager::instance();
    return race ? race->mc.get() : nullptr;
  }
  platform::UIButton* Button(const char* name) const { return Control<platform::UIButton>(name); }

  platform::Ref<Tutorial> tutorial;
  std::vector<PhaseMet> met;  // each phase as it was entered, with the game time since the tutorial's first frame

  // Notes the tutorial of the scene and the phase it is in.
  void Remember() {
    if (!tutorial) {
      tutorial = platform::FindObjectOfType<Tutorial>();
      startedAt_ = platform::Time::time();
    }
    if (!tutorial) return;
    if (met.empty() || met.back().phase != tutorial->phase) {
      met.push_back({tutorial->phase, platform::Time::time() - startedAt_});
    }
  }

 private:
  // One frame of a player doing what the instruction says.
  void FollowInstruction() {
    switch (tutorial->phase) {
      case Phase::Start: return;
      case Phase::Throttle:
        if (tutorial->waitingForTap()) return TapButton(kThrottle);
        return Hold(kThrottle);
      case Phase::Reverse:
        Release(kThrottle);
        if (tutorial->waitingForTap()) return TapButton(kBrake);
        return Hold(kBrake);
      case Phase::Jump:
        Release(kBrake);
        return Hold(kThrottle);
      case Phase::TiltFront:
        Release(kThrottle);
        Step();
        return HoldFor(kThrottle, kTiltFrames);
      case Phase::TiltBack:
        if (!Shown(tutorial->buttonOK)) {
          if (!tutorial->didTiltBack) HoldFor(kBrake, kTiltFrames);
          return;
        }
        return TapButton(kOk);
      case Phase::Finish: return;
    }
  }

  std::set<std::string> held_;
  float startedAt_ = 0;
};
