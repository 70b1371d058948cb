// SDL events turned into the engine's device state.
//
// Keys become KeyCodes (letters, digits, arrows, F-keys, the modifiers: whatever a
// player may bind a control to; SDL's key codes follow the keyboard layout, so a key
// is named as its cap reads);
// a game controller is a second keyboard: its d-pad, left stick and triggers press the
// arrows, A is Return and B or Start the back key, and a key two devices hold stays
// down until both let go. Typed text comes from SDL's text input (on by default on the
// desktop; a phone's on-screen keyboard would need SDL_StartTextInput), Backspace as '\b'. The mouse is pointer 0 of the engine and its wheel
// turns are added up per frame; each finger is a touch with a small id of its
// own. Positions are converted to screen pixels with the origin at the bottom left.
// A press and release that arrive between two frames would never be seen, so the
// release is kept for the next pump. SDL's mouse events made up from touches are
// ignored (the window turns that emulation off as well), so a tap never clicks twice.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/input.h"

namespace platform::sdl {

class EventInput {
 public:
  EventInput() = default;
  EventInput(const EventInput&) = delete;
  EventInput& operator=(const EventInput&) = delete;
  ~EventInput() { CloseControllers(); }
  // Lets go of every controller; call before SDL's controller system shuts down.
  void CloseControllers();
  ManualInput& state() { return input_; }
  // Call once before the frame's events: applies the releases kept from the last pump.
  void BeginPump();
  // `pixelScale`: drawable pixels per window coordinate; `screen`: drawable size.
  void Handle(const SDL_Event& event, float pixelScale, Vec2 screen);

 private:
  void Key(const SDL_KeyboardEvent& key);
  void ControllerButton(const SDL_ControllerButtonEvent& button);
  void ControllerAxis(const SDL_ControllerAxisEvent& axis);
  // A controller's button or axis, by its joystick and a number: buttons first, then axes.
  using ControllerInput = std::pair<SDL_JoystickID, int>;
  // Holds `wanted` (None: nothing) from `input`, letting go of what it held before.
  void SetControllerInput(ControllerInput input, KeyCode wanted);
  void ControllerAdded(Sint32 deviceIndex);
  void ControllerRemoved(SDL_JoystickID instance);
  // Pressing or letting go of `key` from one device (a keyboard key, a controller
  // button, one side of a stick).
  void Hold(KeyCode key, bool down);
  void Wheel(const SDL_MouseWheelEvent& wheel);
  void MouseButton(const SDL_MouseButtonEvent& button, Vec2 position);
  void Finger(const SDL_TouchFingerEvent& finger, Vec2 screen);
  int FingerId(SDL_FingerID finger);

  ManualInput input_;
  std::vector<KeyCode> keysDown_;        // pressed during this pump
  std::vector<KeyCode> keysToRelease_;   // released during the pump they were pressed in
  std::map<KeyCode, int> keyHolders_;    // how many device inputs hold each key
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<ControllerInput, KeyCode> controllerKeys_;  // the key each button, stick or trigger holds
  bool buttonsDown_[3] = {false, false, false};
  std::vector<int> buttonsToRelease_;
  std::vector<int> fingersDown_;         // went down during this pump
  std::vector<SDL_FingerID> fingersToLift_;
  std::map<SDL_FingerID, int> fingerIds_;
  Vec2 mouse_;
};

// The engine's key for an SDL key, if the game reads it.
std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode key);

}  // namespace platform::sdl
