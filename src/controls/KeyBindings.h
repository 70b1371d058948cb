// The keys of the four drive controls and the back key, as the player has bound them.
//
// Bindings are desktop options (progress/DesktopOptions.h): kept in the options store
// under "Key" + the control's id ("KeyThrottle" holds "RightArrow"), read once per
// engine and strictly (an unknown or unbindable key name falls back to the default
// with a log line; a store binding one key to two controls gives the defaults back
// whole), written through on every change. One key drives one control: binding a key
// that another control has is refused.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

enum class BoundControl { Throttle, Brake, TiltForward, TiltBack, Back };

inline constexpr std::array<BoundControl, 5> kBoundControls = {BoundControl::Throttle, BoundControl::Brake,
                                                                 BoundControl::TiltForward, BoundControl::TiltBack,
                                                                 BoundControl::Back};

class KeyBindings {
 public:
  // The key bound to `control` now.
  static platform::KeyCode Key(BoundControl control);
  // Every key that works the control now: its bound key, then its default key (the key a
  // game controller presses) and its spare letter (D, A, W, S for the drive controls),
  // each while no other control is bound to it.
  static std::vector<platform::KeyCode> KeysOf(BoundControl control);
  // Whether one of KeysOf(control) went down this frame.
  static bool Pressed(BoundControl control);
  // The key as the instructions and the options screen show it ("Right arrow", "Esc", "W").
  static std::string KeyLabel(BoundControl control);
  static platform::KeyCode DefaultKey(BoundControl control);
  // The control's fixed id, as stored and as its objects are named ("TiltForward").
  static std::string_view ControlId(BoundControl control);
  // The control as the options screen names it ("Throttle", "Lean forward").
  static std::string_view ControlName(BoundControl control);
  // Whether a player may bind the key: every key but F11, which switches fullscreen.
  static bool Bindable(platform::KeyCode key);
  // The control bound to `key`, if any.
  static std::optional<BoundControl> HolderOf(platform::KeyCode key);
  // Binds and stores; false (nothing changes) when the key is not bindable or another
  // control has it.
  static bool Bind(BoundControl control, platform::KeyCode key);
  // Every control back on its default key (the stored bindings are removed).
  static void ResetKeys();

  // A screen is waiting for the key to bind: the keys are its, not the back key's. The
  // screen ends the choice after Update (LateUpdate), so that readers of the back key
  // see it open in the frame its key goes down.
  static bool ChoosingKey();
  static void SetChoosingKey(bool choosing);
};
