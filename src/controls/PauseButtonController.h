// The race's pause button, pause panel and back key.
//
// Pausing stops game time (time scale 0), slides the HUD bars away and dims the screen
// with a fade that runs on unscaled time; the panel's buttons resume, retry the level,
// quit (after the confirmation dialog), or recover a stuck vehicle. With `asRespawn`
// the pause button instead lifts the vehicle back above the track without pausing.
//
// The bound back key (Escape unless the player changed it) is read every frame, on the frame it goes down: it closes an
// open dialog first, then an open panel, else it pauses, except in a live race and
// once the race end is done. The panel's buttons reach the operations below by name.
#pragma once

#include <string_view>

#include "controls/GuiScreenReposition.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/math.h"

class PauseButtonController : public platform::Behaviour {
 public:
  // Operations for the panel's and dialogs' buttons.
  static constexpr std::string_view kOnPauseButton = "OnPauseButton";
  static constexpr std::string_view kResume = "Resume";
  static constexpr std::string_view kRetry = "Retry";
  static constexpr std::string_view kQuit = "Quit";
  static constexpr std::string_view kShowDialog = "ShowDialog";
  static constexpr std::string_view kHideDialog = "HideDialog";
  static constexpr std::string_view kCloseDialog = "CloseDialog";
  static constexpr std::string_view kUnstuck = "Unstuck";
  static constexpr std::string_view kRespawn = "Respawn";

  static constexpr float kRespawnHeight = 20;      // metres the vehicle is dropped from, at least
  static constexpr float kRespawnClearance = 3;    // metres above the ground where the track is higher
  static constexpr float kUnstuckLift = 0.5f;      // metres
  static constexpr float kDimAlpha = 0.7f;         // the dimmer while paused
  static constexpr float kDimSeconds = 0.2f;
  static constexpr float kUndimSeconds = 0.4f;

  platform::Ref<platform::UIButton> pauseButton;
  bool asRespawn = true;  // the pause button respawns the vehicle instead of pausing
  platform::Ref<platform::GameObject> pausePanel;
  platform::Ref<platform::GameObject> pauseParent;  // its activity shows the panel
  platform::Ref<platform::GameObject> blackScreen;  // full-screen dimmer, faded by alpha
  platform::Ref<platform::GameObject> dialogBox;    // confirmation dialog
  platform::Ref<platform::GameObject> disconnectDialogBox;
  platform::Ref<GuiScreenReposition> screenRepos;   // own; pins the pause button to the screen
  float maxWidth = 0, maxHeight = 0;  // the pause button's size on the first frame, GUI units
  platform::Vec3 maxLocalPosPause;    // the pause button's local position on the first frame
  platform::Vec3 maxScreenReposition;  // screenRepos' offset on the first frame
  platform::Ref<platform::AudioSource> clickFX;

  PauseButtonController();

  void OnPauseButton();
  void Resume();
  void Retry();
  void Quit();
  void ShowDialog();
  void HideDialog();
  void CloseDialog();
  void Unstuck();
  void Respawn();

  void SetVisible(bool visible);
  void SetEnable(bool enable);
  // `scale` in [0, 1] (GamePlayButtonsController clamps it).
  void Resize(float scale);
  bool IsVisible() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnBackKey();
  void Pause();
  void FadeBlackScreen(float alpha, float seconds);
  // Drops the vehicle part from above the track, at rest and upright.
  void LiftBack(platform::GameObject* part);
  void PlayClick();
  static bool IsShowing(const platform::Ref<platform::GameObject>& object);
};
