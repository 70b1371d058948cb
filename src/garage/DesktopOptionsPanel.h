// The desktop half of the options screen: fullscreen, the frame cap, whether ads show
// and the key of each bound control (progress/DesktopOptions.h, controls/KeyBindings.h).
//
// The fullscreen and ads toggles and the frame-cap button (30, 60, 120, none, then 30 again) change and store
// their option at once; the launcher applies it to the running window. A key row, once
// clicked (or pressed with Return), waits for the next key: the prompt over the panel
// holds the keyboard focus, so the arrows and Return are keys to bind then, not moves.
// The key is bound unless another control has it ("W is already bound to Lean
// forward", and the row keeps waiting); the bound back key cancels, except on the back
// key's own row, where every key is taken (its own key leaves it as it was). F11 stays
// the fullscreen key. "Reset keys" puts every control back on its default key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/KeyBindings.h"
#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/handle.h"

class GarageManager;

class DesktopOptionsPanel : public platform::Behaviour {
 public:
  struct KeyRow {
    BoundControl control = BoundControl::Throttle;
    platform::Ref<platform::UIButton> button;
    platform::Ref<platform::SpriteText> key;  // the bound key's label
  };

  platform::Ref<platform::UIStateToggleBtn> fullscreenToggle;
  platform::Ref<platform::UIButton> frameCapToggle;  // steps through the caps
  platform::Ref<platform::UIStateToggleBtn> showAdsToggle;
  platform::Ref<platform::SpriteText> fullscreenCaption, frameCapCaption, showAdsCaption;
  std::vector<KeyRow> rows;  // in kBoundControls order
  platform::Ref<platform::UIButton> resetKeysButton;
  platform::Ref<platform::SpriteText> message;  // the last refusal or confirmation
  platform::Ref<platform::GameObject> prompt;   // shown while a row waits for its key
  platform::Ref<platform::SpriteText> promptText;
  platform::Ref<platform::UIButton> cancelButton;  // on the prompt, for the mouse
  platform::Ref<GarageManager> garage;          // plays the clicks

  // Wires the controls' handlers; the builder calls it once they are all made.
  void Wire();

  // The control whose row waits for its key, if one does.
  std::optional<BoundControl> waiting() const { return waiting_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Keys are read after Update, so the garage's back key sees the choice open.
  void LateUpdate() override;

 private:
  void ToggleFullscreen();
  void StepFrameCap();
  void ToggleShowAds();
  void ChooseKey(BoundControl control);
  void TakeKey(platform::KeyCode key);
  void EndChoice();
  void ResetKeys();
  void ShowDisplay();
  void ShowKeys();
  void Say(const std::string& text);
  void Click();

  std::optional<BoundControl> waiting_;
  bool shownFullscreen_ = false;
};
