// Device input as the game reads it: touches with phases, mouse buttons and position,
// the mouse wheel, keys (Escape is the back key), typed text, the accelerometer reading
// and the "Horizontal" axis.
//
// Each frame starts by asking the engine's `InputSource` for the current device state;
// the engine derives the pressed-this-frame and released-this-frame sets from the
// previous frame. Positions are in screen pixels with the origin at the bottom left.
// The desktop window backend, the headless script runner and tests each provide a
// source; `ManualInput` is the plain one they build on.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

// The keys the game reads. Letters, digits and F-keys keep their order: the SDL backend
// maps them by offset. Stored bindings name keys (KeyName), never these numbers.
enum class KeyCode {
  None,
  Escape,  // the back key
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Key names as scripts and settings spell them ("Escape" or "Back", "UpArrow", "W",
// "Digit1", "LeftShift", "F5"); None has no name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The name KeyCodeFromName reads back ("None" for None).
std::string_view KeyName(KeyCode key);
// The key as a player reads it on screen, in the GUI font's characters: "Right arrow",
// "Esc", "Left Shift", "W".
std::string_view KeyLabel(KeyCode key);
// Every key but None, in declaration order.
std::span<const KeyCode> AllKeys();

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// What the accelerometer reads on a device without one (the desktop, headless runs): a
// phone held in landscape with its screen leaning back 40 degrees towards a seated
// player, gravity along the screen's down (y = -cos 40) and into it (z = -sin 40), in g.
inline constexpr Vec3 kHeldInLandscapeReading{0, -0.766f, -0.643f};

// The device as it is at one moment.
struct DeviceState {
  std::set<KeyCode> keysHeld;
  bool mouseButtons[3] = {false, false, false};
  Vec2 mousePosition;
  // Wheel turns since the last poll, in notches: +y away from the player (scrolls up),
  // +x to the right.
  Vec2 mouseScrollDelta;
  // Text typed since the last poll, UTF-8, as the keyboard's layout and input method
  // made it; each press (or repeat) of Backspace is a '\b'. Text fields edit with it
  // (text_entry.h); the drive keys are read as keys, never from here.
  std::string typedText;
  std::vector<Touch> touches;
  Vec3 acceleration = kHeldInLandscapeReading;  // in g; a phone lying flat reads (0, 0, -1)
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills `state` with the device as it is now. Touches carry their phase for this frame.
  virtual void Poll(DeviceState& state) = 0;
};

// An input source whose state is set by code: tests, the headless runner, bots.
class ManualInput : public InputSource {
 public:
  void Poll(DeviceState& state) override;

  void PressKey(KeyCode key) { state_.keysHeld.insert(key); }
  void ReleaseKey(KeyCode key) { state_.keysHeld.erase(key); }
  void SetMouse(Vec2 position, int button, bool down);
  void SetMousePosition(Vec2 position) { state_.mousePosition = position; }
  // Turns of the wheel add up until the next poll hands them over.
  void ScrollWheel(Vec2 notches) { state_.mouseScrollDelta = state_.mouseScrollDelta + notches; }
  // Typing adds up until the next poll hands it over, like the wheel ("\b": Backspace).
  void TypeText(std::string_view utf8) { state_.typedText += utf8; }
  // Touches: a finger goes down, moves, and is lifted; phases follow by themselves.
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId);
  void SetAcceleration(Vec3 g) { state_.acceleration = g; }

 private:
  DeviceState state_;
  std::vector<int> liftedFingers_;
};

// What the game reads during a frame.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  // The first key pressed this frame (None when no key went down).
  static KeyCode KeyPressed();
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  // The wheel's turns this frame, in notches (see DeviceState).
  static Vec2 mouseScrollDelta();
  // The text typed this frame (see DeviceState::typedText).
  static const std::string& inputString();
  static int touchCount();
  static Touch GetTouch(int index);
  static Vec3 acceleration();
  // "Horizontal": -1 (left arrow or A) to +1 (right arrow or D), eased like a
  // phone engine's keyboard axis. Unknown axis names read 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);
};

// Per-frame input bookkeeping kept by the engine.
class InputFrame {
 public:
  void Advance(InputSource* source, float unscaledDeltaTime);
  const DeviceState& now() const { return now_; }
  bool KeyDown(KeyCode key) const { return now_.keysHeld.contains(key) && !before_.keysHeld.contains(key); }
  KeyCode FirstKeyDown() const {
    for (KeyCode key : now_.keysHeld) {
      if (!before_.keysHeld.contains(key)) return key;
    }
    return KeyCode::None;
  }
  bool KeyUp(KeyCode key) const { return !now_.keysHeld.contains(key) && before_.keysHeld.contains(key); }
  bool MouseDown(int b) const { return Valid(b) && now_.mouseButtons[b] && !before_.mouseButtons[b]; }
  bool MouseUp(int b) const { return Valid(b) && !now_.mouseButtons[b] && before_.mouseButtons[b]; }
  float horizontal() const { return horizontal_; }
  float horizontalRaw() const;

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  DeviceState now_;
  DeviceState before_;
  float horizontal_ = 0;
};

}  // namespace platform
