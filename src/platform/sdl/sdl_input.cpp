/*
 * Feeds SDL events into a ManualInput, one pump at a time: BeginPump applies the releases held
 * back and forgets what went down, then Handle passes each event to the method for its device.
 * Keyboard keys and controller inputs meet in Hold, which counts the holders of each key, so the
 * engine sees one press and one release however many inputs share it. Mouse buttons and fingers
 * keep their own records of what went down in this pump, for the same delayed release.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace platform::sdl {

namespace {

KeyCode Offset(KeyCode first, SDL_Keycode steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

std::optional<KeyCode> NamedKeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key and so acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

}  // namespace

// Tries the three consecutive runs first, then the single keys. SDLK_c lies two past SDLK_a, so it
// becomes the key two past KeyCode::A; a key found in neither gives nullopt, and Key drops it.
std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode key) {
  // SDL's letters, digits and F-keys run in order, as the engine's do.
  if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Digit0, key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
  return NamedKeyFromSdl(key);
}

// The held-back releases go out before the records are cleared. With keysDown_, fingersDown_ and
// buttonsDown_ empty, a release in the coming pump whose press was in an earlier one is passed on
// at once.
void EventInput::BeginPump() {
  for (KeyCode key : keysToRelease_) input_.ReleaseKey(key);
  for (int button : buttonsToRelease_) input_.SetMouse(mouse_, button, false);
  for (SDL_FingerID finger : fingersToLift_) {
    // TouchUp needs the engine's id, so it is looked up before the entry is erased; only after
    // that can a new finger be given the id.
    input_.TouchUp(fingerIds_[finger]);
    fingerIds_.erase(finger);
  }
  keysToRelease_.clear();
  buttonsToRelease_.clear();
  fingersToLift_.clear();
  keysDown_.clear();
  fingersDown_.clear();
  for (bool& down : buttonsDown_) down = false;
}

void EventInput::Handle(const SDL_Event& event, float pixelScale, Vec2 screen) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(event.key); break;
    case SDL_TEXTINPUT: input_.TypeText(event.text.text); break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Scaled to pixels, then flipped: with a scale of 2 and a screen 1440 high, a window y of
      // 100 becomes 1440 - 200 = 1240.
      mouse_ = {static_cast<float>(event.motion.x) * pixelScale, screen.y - static_cast<float>(event.motion.y) * pixelScale};
      input_.SetMousePosition(mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      MouseButton(event.button, {static_cast<float>(event.button.x) * pixelScale,
                                 screen.y - static_cast<float>(event.button.y) * pixelScale});
      break;
    case SDL_MOUSEWHEEL: Wheel(event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(event.tfinger, screen); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: ControllerButton(event.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: ControllerAxis(event.caxis); break;
    case SDL_CONTROLLERDEVICEADDED: ControllerAdded(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(event.cdevice.which); break;
    default: break;
  }
}

void EventInput::Wheel(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  // Some devices report the wheel turned the other way ("natural" scrolling); the game
  // wants the direction the content should move.
  const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  input_.ScrollWheel({static_cast<float>(wheel.x) * sign, static_cast<float>(wheel.y) * sign});
}

void EventInput::Key(const SDL_KeyboardEvent& key) {
  // Backspace edits text, so held down it repeats as the keyboard repeats it.
  if (key.keysym.sym == SDLK_BACKSPACE && key.type == SDL_KEYDOWN) input_.TypeText("\b");
  // Repeats must stop here: each would add a holder in Hold, while the key sends a single release.
  if (key.repeat) return;
  if (const auto code = KeyCodeFromSdl(key.keysym.sym)) Hold(*code, key.type == SDL_KEYDOWN);
}

// Only the first press and the last release reach the engine. With an arrow held on the keyboard
// and the d-pad the count is 2; letting go of one leaves 1 and changes nothing, letting go of the
// other releases the key.
void EventInput::Hold(KeyCode key, bool down) {
  int& holders = keyHolders_[key];
  if (down) {
    if (holders++ > 0) return;
    input_.PressKey(key);
    keysDown_.push_back(key);
    return;
  }
  if (holders == 0) return;  // a release whose press came before the game listened
  if (--holders > 0) return;
  // A key pressed in this same pump has not been seen by a frame yet, so its release waits for
  // BeginPump.
  if (std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end()) keysToRelease_.push_back(key);
  else input_.ReleaseKey(key);
}

// --- game controllers ---

namespace {

// A stick pushed past this (of 32767) or a trigger pulled past it holds its arrow.
constexpr int kAxisThreshold = 16000;

std::optional<KeyCode> KeyForButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::Escape;
    default: return std::nullopt;
  }
}

// The arrow an axis position holds, if any: the left stick in its four directions, the
// right trigger as throttle and the left trigger as brake.
KeyCode KeyForAxis(Uint8 axis, Sint16 value) {
  // Both comparisons are strict, so 16000 still counts as centred and 16001 holds the arrow.
  const bool positive = value > kAxisThreshold, negative = value < -kAxisThreshold;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return positive ? KeyCode::RightArrow : negative ? KeyCode::LeftArrow : KeyCode::None;
    // SDL's stick y grows downward, so a positive value is the down arrow.
    case SDL_CONTROLLER_AXIS_LEFTY: return positive ? KeyCode::DownArrow : negative ? KeyCode::UpArrow : KeyCode::None;
    // Triggers report from 0 upward, so they have no negative side.
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return positive ? KeyCode::RightArrow : KeyCode::None;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return positive ? KeyCode::LeftArrow : KeyCode::None;
    default: return KeyCode::None;
  }
}

}  // namespace

// Clearing the map lets this run again harmlessly, as it does when the window calls it before the
// destructor.
void EventInput::CloseControllers() {
  for (const auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
}

void EventInput::ControllerButton(const SDL_ControllerButtonEvent& button) {
  const auto key = KeyForButton(button.button);
  if (!key) return;
  SetControllerInput({button.which, button.button}, button.type == SDL_CONTROLLERBUTTONDOWN ? *key : KeyCode::None);
}

void EventInput::ControllerAxis(const SDL_ControllerAxisEvent& axis) {
  // Axis numbers start after the last button number, so axis 0 and button 0 of one controller keep
  // separate entries.
  SetControllerInput({axis.which, SDL_CONTROLLER_BUTTON_MAX + axis.axis}, KeyForAxis(axis.axis, axis.value));
}

// An axis sends many events while it moves, but as long as they map to the same key nothing
// happens, so the stick counts as one holder. A stick thrown from left to right in one event
// releases the left arrow, then presses the right one.
void EventInput::SetControllerInput(ControllerInput input, KeyCode wanted) {
  KeyCode& held = controllerKeys_[input];
  if (wanted == held) return;
  if (held != KeyCode::None) Hold(held, false);
  if (wanted != KeyCode::None) Hold(wanted, true);
  held = wanted;
}

void EventInput::ControllerAdded(Sint32 deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // The added event carries a device index but the removed event an instance id, so controllers
  // are stored by instance.
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts opens of the same controller, so closing the second one leaves the first in use.
  if (controllers_.contains(instance)) {
    SDL_GameControllerClose(controller);  // SDL reports controllers present at start twice
    return;
  }
  controllers_.emplace(instance, controller);
}

void EventInput::ControllerRemoved(SDL_JoystickID instance) {
  // Whatever the controller held is let go, or the vehicle would drive on by itself.
  for (auto it = controllerKeys_.begin(); it != controllerKeys_.end();) {
    // Entries of other controllers stay, so a key they also hold remains down.
    if (it->first.first != instance) {
      ++it;
      continue;
    }
    if (it->second != KeyCode::None) Hold(it->second, false);
    it = controllerKeys_.erase(it);
  }
  if (const auto it = controllers_.find(instance); it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
  }
}

namespace {

// SDL numbers the buttons left 1, middle 2, right 3; the engine left 0, right 1, middle 2.
int EngineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void EventInput::MouseButton(const SDL_MouseButtonEvent& button, Vec2 position) {
  const int index = EngineButton(button.button);
  // Stored even for a button the engine has no number for, because BeginPump sends held-back
  // releases at the latest mouse position.
  mouse_ = position;
  if (index < 0) return;
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    input_.SetMouse(position, index, true);
    buttonsDown_[index] = true;
  } else if (buttonsDown_[index]) {
    buttonsToRelease_.push_back(index);
  } else {
    input_.SetMouse(position, index, false);
  }
}

// A finger keeps its id while it is down. With ids 0 and 1 in use and 0 lifted, the next new
// finger gets 0; one waiting in fingersToLift_ still occupies its id.
int EventInput::FingerId(SDL_FingerID finger) {
  if (const auto it = fingerIds_.find(finger); it != fingerIds_.end()) return it->second;
  int id = 0;  // the lowest id no finger holds, as phones number them
  while (std::any_of(fingerIds_.begin(), fingerIds_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingerIds_.emplace(finger, id);
  return id;
}

void EventInput::Finger(const SDL_TouchFingerEvent& finger, Vec2 screen) {
  const int id = FingerId(finger.fingerId);
  // SDL gives finger positions as fractions of the window from the top left: x 0.5 and y 0.25 on
  // an 800 by 1000 screen become 400 and 750.
  const Vec2 position{finger.x * screen.x, (1 - finger.y) * screen.y};
  if (finger.type == SDL_FINGERDOWN) {
    input_.TouchDown(id, position);
    fingersDown_.push_back(id);
    return;
  }
  // A lifting finger also reports where it ended, so the engine has the final position before the
  // touch goes up.
  input_.TouchMove(id, position);
  if (finger.type != SDL_FINGERUP) return;
  if (std::find(fingersDown_.begin(), fingersDown_.end(), id) != fingersDown_.end()) {
    fingersToLift_.push_back(finger.fingerId);  // keeps its id until it is lifted
    return;
  }
  input_.TouchUp(id);
  fingerIds_.erase(finger.fingerId);
}

}  // namespace platform::sdl
