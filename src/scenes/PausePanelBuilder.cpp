/*
 * Builds the pause panel and the quit dialog side by side under one frame, then fills in the
 * pointers through which the pause controller and the GuiList reach them. The buttons name an
 * operation of the controller, while the toggles are just stored in the GuiList. The last
 * assignments take the black screen, the disconnect dialog and the click sound from the GuiList,
 * so these must have been built before.
 */
#include "scenes/PausePanelBuilder.h"

#include "platform/gui.h"

using namespace platform;

namespace {

UIStateToggleBtn* Toggle(HudElements& elements, const char* name, std::string_view layoutKey, Transform* parent,
                         const char* on, const char* off, const char* caption) {
  auto* toggle = elements.Element<UIStateToggleBtn>(name, layoutKey, parent);
  // The "on" name comes first, so it is state 0 and "off" is state 1.
  toggle->stateNames = {on, off};
  elements.Caption(*toggle, caption, "toggle_caption");
  return toggle;
}

void BuildQuitDialog(HudElements& elements, PauseButtonController& pause, Transform* parent) {
  // Modal: while it shows, the panel under it takes no taps and no keys.
  auto* dialog = elements.Element<UIButton>("QuitDialog", "quit_dialog", parent);
  // The dialog's own face is a button element with its input off; only Yes and No inside it react.
  dialog->inputEnabled = false;
  dialog->color = Color{0.2f, 0.22f, 0.3f, 1};
  // A layout rectangle has no depth, so this offset is what sets the dialog apart from the panel
  // in z.
  dialog->transform().SetLocalPosition(dialog->transform().localPosition() + Vec3{0, 0, -1});
  Transform* d = &dialog->transform();
  elements.Label("QuitDialogText", "quit_dialog_text", d, "Leave this race?");
  elements.Button("QuitYesButton", "quit_yes_bt", d, "Yes", PauseButtonController::kQuit, &pause);
  auto* no = elements.Button("QuitNoButton", "quit_no_bt", d, "No", PauseButtonController::kCloseDialog, &pause);
  // Leaving the race is the step that cannot be undone, so the keys start on staying.
  dialog->gameObject().AddComponent<UIModalLayer>()->firstFocus = no;
  // Stays hidden until the controller shows it for the Home button's kShowDialog.
  dialog->gameObject().SetActive(false);
  pause.dialogBox = &dialog->gameObject();
}

}  // namespace

void BuildPausePanel(HudElements& elements, GuiList& gui, PauseButtonController& pause, Transform* hud) {
  GameObject* parent = elements.Frame("PauseParent", "pause_parent", hud);
  auto* panel = elements.Element<PackedSprite>("PausePanel", "pause_panel", &parent->transform());
  panel->color = Color{0.1f, 0.1f, 0.15f, 0.92f};
  Transform* p = &panel->transform();
  elements.Label("PauseTitle", "pause_title", p, "PAUSED");
  auto* resume = elements.Button("ResumeButton", "resume_bt", p, "Resume", PauseButtonController::kResume, &pause);
  elements.Button("PauseRetryButton", "pause_retry_bt", p, "Retry", PauseButtonController::kRetry, &pause);
  elements.Button("QuitButton", "quit_bt", p, "Home", PauseButtonController::kShowDialog, &pause);
  elements.Button("PanelUnstuckButton", "pause_unstuck_bt", p, "Unstuck", PauseButtonController::kUnstuck, &pause);
  elements.Button("RespawnButton", "respawn_bt", p, "Respawn", PauseButtonController::kRespawn, &pause);
  gui.toggleSound = Toggle(elements, "ToggleSound", "toggle_sound", p, "SoundOn", "SoundOff", "Music");
  gui.toggleSFX = Toggle(elements, "ToggleSFX", "toggle_sfx", p, "SFXOn", "SFXOff", "Sound");
  gui.toggleVibrate = Toggle(elements, "ToggleVibrate", "toggle_vibrate", p, "VibrateOn", "VibrateOff", "Vibrate");
  // The paused race behind the panel takes no taps, and the arrows walk the panel.
  parent->AddComponent<UIModalLayer>()->firstFocus = resume;
  // Placed under the frame and not the panel, so that the dialog does not depend on the panel
  // being active.
  BuildQuitDialog(elements, pause, &parent->transform());
  gui.pauseParent = parent;
  pause.pausePanel = &panel->gameObject();
  pause.pauseParent = parent;
  pause.blackScreen = gui.blackScreen;
  pause.disconnectDialogBox = gui.dialogDisconnected;
  pause.clickFX = gui.clickFX;
}
