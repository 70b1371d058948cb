/*
 * Shows the display options and key bindings, and runs the choice of a new key. ChooseKey stores
 * the control in waiting_, LateUpdate polls for a key while it is set, and TakeKey binds, refuses
 * or cancels. EndChoice is the one way out, clearing waiting_ together with the KeyBindings flag
 * that ChooseKey raised. Option clicks write to DesktopOptions first and then redraw from it, so
 * the captions follow the stored values.
 */
#include "garage/DesktopOptionsPanel.h"

#include <algorithm>
#include <functional>

#include "garage/GarageManager.h"
#include "platform/input.h"
#include "platform/screen_changes.h"
#include "progress/DesktopOptions.h"

using namespace platform;

namespace {

std::string FrameCapText(int frameCap) {
  return "Frame cap: " + (frameCap > 0 ? std::to_string(frameCap) : std::string("none"));
}

// The cap's place in kFrameCaps; its size for a cap not offered (one from the command line).
std::size_t FrameCapIndex(int frameCap) {
  const auto& caps = DesktopOptions::kFrameCaps;
  return static_cast<std::size_t>(std::find(caps.begin(), caps.end(), frameCap) - caps.begin());
}

void Show(const Ref<SpriteText>& label, std::string text) {
  // Unchanged text returns early, so a redraw of every row notes a screen change only for labels
  // that differ.
  if (!label || label->text == text) return;
  label->text = std::move(text);
  ScreenChanges::Note();
}

void OnClick(const Ref<UIButton>& button, DesktopOptionsPanel& panel, std::function<void()> action) {
  if (button) button->AddValueChangedDelegate(panel, [action = std::move(action)](UIControl&) { action(); });
}

}  // namespace

void DesktopOptionsPanel::Wire() {
  OnClick(fullscreenToggle, *this, [this] { ToggleFullscreen(); });
  OnClick(frameCapToggle, *this, [this] { StepFrameCap(); });
  OnClick(showAdsToggle, *this, [this] { ToggleShowAds(); });
  // Each handler holds its own copy of the control, as the row reference ends with the loop.
  for (const KeyRow& row : rows) OnClick(row.button, *this, [this, control = row.control] { ChooseKey(control); });
  OnClick(resetKeysButton, *this, [this] { ResetKeys(); });
  OnClick(cancelButton, *this, [this] { EndChoice(); });
}

void DesktopOptionsPanel::OnEnable() {
  ShowDisplay();
  ShowKeys();
  Say({});
}

// Closing the panel in the middle of a choice must end it, or KeyBindings would go on believing a
// key is being chosen.
void DesktopOptionsPanel::OnDisable() { EndChoice(); }

void DesktopOptionsPanel::LateUpdate() {
  if (DesktopOptions::display().fullscreen != shownFullscreen_) ShowDisplay();  // F11
  if (!waiting_) return;
  if (const KeyCode key = Input::KeyPressed(); key != KeyCode::None) TakeKey(key);
}

void DesktopOptionsPanel::ToggleFullscreen() {
  DesktopOptions::SetFullscreen(!DesktopOptions::display().fullscreen);
  ShowDisplay();
  Click();
}

void DesktopOptionsPanel::StepFrameCap() {
  const auto& caps = DesktopOptions::kFrameCaps;
  const std::size_t index = FrameCapIndex(DesktopOptions::display().frameCap);
  // Wraps to the first cap after the last one. An unlisted cap has index size(), so it fails the
  // same test and also goes to the first.
  DesktopOptions::SetFrameCap(caps[index + 1 < caps.size() ? index + 1 : 0]);
  ShowDisplay();
  Click();
}

void DesktopOptionsPanel::ToggleShowAds() {
  DesktopOptions::SetShowAds(!DesktopOptions::ShowAds());
  ShowDisplay();
  Click();
}

void DesktopOptionsPanel::ChooseKey(BoundControl control) {
  // Choosing another row while already waiting simply replaces the control; ShowKeys then gives
  // the earlier row its key label back.
  waiting_ = control;
  KeyBindings::SetChoosingKey(true);
  ShowKeys();
  Show(promptText, "Press a key for " + std::string(KeyBindings::ControlName(control)) +
                       (control == BoundControl::Back ? "" : " (" + KeyBindings::KeyLabel(BoundControl::Back) + ": cancel)"));
  if (prompt) prompt->SetActive(true);
  Say({});
  Click();
}

void DesktopOptionsPanel::TakeKey(KeyCode key) {
  // Callers must make sure waiting_ is set, as LateUpdate does.
  const BoundControl control = *waiting_;
  // The Back key cancels, except when Back itself is being rebound; then it is handled like any
  // other key.
  const bool cancels = control != BoundControl::Back && key == KeyBindings::Key(BoundControl::Back);
  if (cancels) return EndChoice();
  if (!KeyBindings::Bindable(key)) return Say(std::string(KeyLabel(key)) + " switches fullscreen; choose another key");
  if (!KeyBindings::Bind(control, key)) {
    // Both refusals return with waiting_ still set, so the player can press another key at once.
    // Dereferencing the holder relies on Bind refusing a bindable key only when some control has
    // it.
    const BoundControl holder = *KeyBindings::HolderOf(key);
    return Say(std::string(KeyLabel(key)) + " is already bound to " + std::string(KeyBindings::ControlName(holder)));
  }
  EndChoice();
  Click();
}

void DesktopOptionsPanel::EndChoice() {
  // Does nothing when no choice is open, so OnDisable and the cancel button can call it at any
  // time.
  if (!waiting_) return;
  // Cleared before ShowKeys runs, or the row would keep its "..." in place of the key.
  waiting_.reset();
  KeyBindings::SetChoosingKey(false);
  if (prompt) prompt->SetActive(false);
  ShowKeys();
}

void DesktopOptionsPanel::ResetKeys() {
  KeyBindings::ResetKeys();
  ShowKeys();
  Say("Every key is back on its default");
  Click();
}

void DesktopOptionsPanel::ShowDisplay() {
  const DesktopOptions::Display display = DesktopOptions::display();
  // Remembered so that LateUpdate redraws only when fullscreen is switched from outside the panel.
  shownFullscreen_ = display.fullscreen;
  // Toggle state 0 stands for on and 1 for off, here and for the ads toggle.
  if (fullscreenToggle) fullscreenToggle->SetToggleState(display.fullscreen ? 0 : 1);
  Show(fullscreenCaption, display.fullscreen ? "Fullscreen: on" : "Fullscreen: off");
  // A cap from the command line that is not offered is shown as it is; a click goes on to 30.
  Show(frameCapCaption, FrameCapText(display.frameCap));
  const bool showAds = DesktopOptions::ShowAds();
  if (showAdsToggle) showAdsToggle->SetToggleState(showAds ? 0 : 1);
  Show(showAdsCaption, showAds ? "Show ads: on" : "Show ads: off");
}

void DesktopOptionsPanel::ShowKeys() {
  // An empty waiting_ equals no control, so outside a choice every row shows its key.
  for (const KeyRow& row : rows) Show(row.key, waiting_ == row.control ? "..." : KeyBindings::KeyLabel(row.control));
}

void DesktopOptionsPanel::Say(const std::string& text) { Show(message, text); }

void DesktopOptionsPanel::Click() {
  if (garage) garage->PlayClickFx();
}
