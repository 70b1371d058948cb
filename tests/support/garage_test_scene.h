// The real "Garage" scene, headless, for the garage tests: a fresh data folder per test
// (settings written before `Open` are what the garage finds stored), the shared state
// of a fresh process, and a finger or a key that presses the garage's controls by name
// exactly as the headless runner does.
#pragma once

#include <string>

#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "tutorial/TutorialProgress.h"

class GarageTest : public EngineTest {
 protected:
  GarageTest() {
    Database::racemode = GarageManager::RaceMode::Single;
    Database::isSFXon = true;
    Database::isBattle = true;
    Database::againstGhost = false;
    Database::isReturned = false;
    Database::dataLoaded = false;
    Database::roomTemp.clear();
    RegisterGameScenes();
    platform::PlayerPrefs::SetInt(tutorial_progress::kDoneKey, 1);  // past the tutorial unless a test says otherwise
  }

  // Opens the garage at this screen size and runs its first frame.
  void Open(int width = 1280, int height = 720) {
    engine.SetScreenSize(width, height);
    platform::SceneManager::LoadScene("Garage");
    engine.LoadPendingScene();
    Step();
    garage = GarageManager::Instance();
    ASSERT_NE(garage, nullptr) << "the garage scene was not built";
  }

  static platform::UIManager& gui() { return platform::UIManager::instance(); }

  // Taps the named control with a finger: it has clicked when this returns.
  void Press(const std::string& control) {
    ASSERT_TRUE(gui().TapControl(control)) << control << " cannot be tapped";
    Step(2);
  }
  // The same, and lets the tweens it started finish.
  void Tap(const std::string& control) {
    Press(control);
    Settle();
  }
  // Whether a finger could tap the named control now.
  bool Tappable(const std::string& control) const {
    const platform::UIControl* found = gui().FindControl(control);
    return found && found->IsHittable() && !gui().Blocks(*found);
  }
  // Presses and lets go of a key (Escape is the back key), then lets the tweens finish.
  void Key(platform::KeyCode key) {
    KeyStroke(key);
    Settle();
  }
  void KeyStroke(platform::KeyCode key) {
    input.PressKey(key);
    Step();
    input.ReleaseKey(key);
    Step();
  }
  // Frames enough for the garage's tweens (at most half a second) to end.
  void Settle() { Advance(0.6); }

  template <class T = platform::UIControl>
  T* Control(const std::string& name) const {
    return dynamic_cast<T*>(gui().FindControl(name));
  }
  static bool Shown(const platform::GameObject* object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const platform::Ref<T>& component) {
    return component && component->gameObject().activeInHierarchy();
  }
  static bool Shown(const GarageManager::ObjectRef& object) { return object && object->activeInHierarchy(); }

  GarageManager* garage = nullptr;
};
