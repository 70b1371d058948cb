#include "platform/input.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {
namespace {

// Keyboard axis easing of a phone engine: 3 units per second towards the target,
// snapping through zero when the direction flips.
constexpr float kAxisSensitivity = 3.0f;

const InputFrame& Frame() { return Engine::Current().input(); }

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, KeyCode> kNames[] = {
      {"Escape", KeyCode::Escape},       {"Back", KeyCode::Escape},       {"UpArrow", KeyCode::UpArrow},
      {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
      {"Space", KeyCode::Space},         {"Return", KeyCode::Return},     {"W", KeyCode::W},
      {"A", KeyCode::A},                 {"S", KeyCode::S},               {"D", KeyCode::D},
      {"P", KeyCode::P},                 {"R", KeyCode::R},               {"F11", KeyCode::F11},
  };
  for (const auto& [keyName, code] : kNames) {
    if (keyName == name) return code;
  }
  return std::nullopt;
}

void ManualInput::Poll(DeviceState& state) {
  for (int id : liftedFingers_) {
    std::erase_if(state_.touches, [id](const Touch& t) { return t.fingerId == id; });
  }
  liftedFingers_.clear();
  state = state_;
  state_.mouseScrollDelta = {};
  state_.typedText.clear();
  for (Touch& t : state_.touches) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) liftedFingers_.push_back(t.fingerId);
    else t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void ManualInput::SetMouse(Vec2 position, int button, bool down) {
  state_.mousePosition = position;
  if (button >= 0 && button < 3) state_.mouseButtons[button] = down;
}

void ManualInput::TouchDown(int fingerId, Vec2 position) {
  std::erase(liftedFingers_, fingerId);
  std::erase_if(state_.touches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  state_.touches.push_back({fingerId, position, {}, TouchPhase::Began});
}

void ManualInput::TouchMove(int fingerId, Vec2 position) {
  for (Touch& t : state_.touches) {
    if (t.fingerId != fingerId) continue;
    t.deltaPosition = position - t.position;
    t.position = position;
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
}

void ManualInput::TouchUp(int fingerId) {
  for (Touch& t : state_.touches) {
    if (t.fingerId == fingerId) t.phase = TouchPhase::Ended;
  }
}

void InputFrame::Advance(InputSource* source, float unscaledDeltaTime) {
  before_ = now_;
  if (source) source->Poll(now_);
  const float target = horizontalRaw();
  if (target != 0 && horizontal_ * target < 0) horizontal_ = 0;
  horizontal_ = mathf::MoveTowards(horizontal_, target, kAxisSensitivity * unscaledDeltaTime);
}

float InputFrame::horizontalRaw() const {
  const auto& keys = now_.keysHeld;
  float value = 0;
  if (keys.contains(KeyCode::RightArrow) || keys.contains(KeyCode::D)) value += 1;
  if (keys.contains(KeyCode::LeftArrow) || keys.contains(KeyCode::A)) value -= 1;
  return value;
}

bool Input::GetKey(KeyCode key) { return Frame().now().keysHeld.contains(key); }
bool Input::GetKeyDown(KeyCode key) { return Frame().KeyDown(key); }
KeyCode Input::KeyPressed() { return Frame().FirstKeyDown(); }
bool Input::GetKeyUp(KeyCode key) { return Frame().KeyUp(key); }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && Frame().now().mouseButtons[button]; }
bool Input::GetMouseButtonDown(int button) { return Frame().MouseDown(button); }
bool Input::GetMouseButtonUp(int button) { return Frame().MouseUp(button); }
Vec3 Input::mousePosition() {
  const Vec2 p = Frame().now().mousePosition;
  return {p.x, p.y, 0};
}
Vec2 Input::mouseScrollDelta() { return Frame().now().mouseScrollDelta; }
const std::string& Input::inputString() { return Frame().now().typedText; }
int Input::touchCount() { return static_cast<int>(Frame().now().touches.size()); }
Touch Input::GetTouch(int index) { return Frame().now().touches.at(static_cast<std::size_t>(index)); }
Vec3 Input::acceleration() { return Frame().now().acceleration; }
float Input::GetAxis(std::string_view axisName) { return axisName == "Horizontal" ? Frame().horizontal() : 0.0f; }
float Input::GetAxisRaw(std::string_view axisName) {
  return axisName == "Horizontal" ? Frame().horizontalRaw() : 0.0f;
}

}  // namespace platform
