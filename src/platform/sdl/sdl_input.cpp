#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace platform::sdl {

std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_p: return KeyCode::P;
    case SDLK_r: return KeyCode::R;
    case SDLK_F11: return KeyCode::F11;
    default: return std::nullopt;
  }
}

void EventInput::BeginPump() {
  for (KeyCode key : keysToRelease_) input_.ReleaseKey(key);
  for (int button : buttonsToRelease_) input_.SetMouse(mouse_, button, false);
  for (SDL_FingerID finger : fingersToLift_) {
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
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = {static_cast<float>(event.motion.x) * pixelScale, screen.y - static_cast<float>(event.motion.y) * pixelScale};
      input_.SetMousePosition(mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      MouseButton(event.button, {static_cast<float>(event.button.x) * pixelScale,
                                 screen.y - static_cast<float>(event.button.y) * pixelScale});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(event.tfinger, screen); break;
    default: break;
  }
}

void EventInput::Key(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const auto code = KeyCodeFromSdl(key.keysym.sym);
  if (!code) return;
  if (key.type == SDL_KEYDOWN) {
    input_.PressKey(*code);
    keysDown_.push_back(*code);
  } else if (std::find(keysDown_.begin(), keysDown_.end(), *code) != keysDown_.end()) {
    keysToRelease_.push_back(*code);
  } else {
    input_.ReleaseKey(*code);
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

int EventInput::FingerId(SDL_FingerID finger) {
  if (const auto it = fingerIds_.find(finger); it != fingerIds_.end()) return it->second;
  int id = 0;  // the lowest id no finger holds, as phones number them
  while (std::any_of(fingerIds_.begin(), fingerIds_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingerIds_.emplace(finger, id);
  return id;
}

void EventInput::Finger(const SDL_TouchFingerEvent& finger, Vec2 screen) {
  const int id = FingerId(finger.fingerId);
  const Vec2 position{finger.x * screen.x, (1 - finger.y) * screen.y};
  if (finger.type == SDL_FINGERDOWN) {
    input_.TouchDown(id, position);
    fingersDown_.push_back(id);
    return;
  }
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
