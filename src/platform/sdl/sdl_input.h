// SDL events turned into the engine's device state.
//
// Keys become KeyCodes (arrows and WASD as the drive keys, Escape as the back key);
// the mouse is pointer 0 of the engine; each finger is a touch with a small id of its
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
  ManualInput& state() { return input_; }
  // Call once before the frame's events: applies the releases kept from the last pump.
  void BeginPump();
  // `pixelScale`: drawable pixels per window coordinate; `screen`: drawable size.
  void Handle(const SDL_Event& event, float pixelScale, Vec2 screen);

 private:
  void Key(const SDL_KeyboardEvent& key);
  void MouseButton(const SDL_MouseButtonEvent& button, Vec2 position);
  void Finger(const SDL_TouchFingerEvent& finger, Vec2 screen);
  int FingerId(SDL_FingerID finger);

  ManualInput input_;
  std::vector<KeyCode> keysDown_;        // pressed during this pump
  std::vector<KeyCode> keysToRelease_;   // released during the pump they were pressed in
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
