/*
 * Turns polled device state into the answers game code asks for, and maps keys to names and
 * labels. Each InputFrame::Advance keeps the last state in before_, polls its source into now_ and
 * eases the horizontal axis. The static Input calls read the current engine's frame. ManualInput
 * is a source driven by calls: they gather in state_ until Poll hands it over.
 */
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

namespace {

struct KeyInfo {
  KeyCode code;
  std::string name;
  std::string label;
};

// Counts on the enum giving consecutive values to the letters, to the digits and to F1 up to F12.
KeyCode Offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

std::vector<KeyInfo> MakeKeyTable() {
  std::vector<KeyInfo> keys = {
      {KeyCode::Escape, "Escape", "Esc"},
      {KeyCode::UpArrow, "UpArrow", "Up arrow"},
      {KeyCode::DownArrow, "DownArrow", "Down arrow"},
      {KeyCode::LeftArrow, "LeftArrow", "Left arrow"},
      {KeyCode::RightArrow, "RightArrow", "Right arrow"},
      {KeyCode::Space, "Space", "Space"},
      {KeyCode::Return, "Return", "Enter"},
      {KeyCode::Tab, "Tab", "Tab"},
      {KeyCode::Backspace, "Backspace", "Backspace"},
      {KeyCode::LeftShift, "LeftShift", "Left Shift"},
      {KeyCode::RightShift, "RightShift", "Right Shift"},
      {KeyCode::LeftControl, "LeftControl", "Left Ctrl"},
      {KeyCode::RightControl, "RightControl", "Right Ctrl"},
      {KeyCode::LeftAlt, "LeftAlt", "Left Alt"},
      {KeyCode::RightAlt, "RightAlt", "Right Alt"},
  };
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    keys.push_back({Offset(KeyCode::A, i), letter, letter});
  }
  for (int i = 0; i < 10; ++i) {
    const std::string digit(1, static_cast<char>('0' + i));
    keys.push_back({Offset(KeyCode::Digit0, i), "Digit" + digit, digit});
  }
  for (int i = 0; i < 12; ++i) {
    const std::string name = "F" + std::to_string(i + 1);
    keys.push_back({Offset(KeyCode::F1, i), name, name});
  }
  // Info finds a row by its position, so rows must follow the codes whatever order they were added
  // in. A code left without a row would shift every later key onto its neighbour's.
  std::sort(keys.begin(), keys.end(), [](const KeyInfo& a, const KeyInfo& b) { return a.code < b.code; });
  return keys;
}

// Indexed by KeyCode - 1: every key has its row.
const std::vector<KeyInfo>& KeyTable() {
  static const std::vector<KeyInfo> table = MakeKeyTable();
  return table;
}

const KeyInfo* Info(KeyCode key) {
  // A code beyond the table fails the size check and gives null, as None does; KeyName and
  // KeyLabel then return their fallback texts.
  const auto index = static_cast<std::size_t>(key) - 1;
  return key != KeyCode::None && index < KeyTable().size() ? &KeyTable()[index] : nullptr;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // A second name for Escape. It does not survive a round trip, as KeyName gives "Escape" for that
  // code.
  if (name == "Back") return KeyCode::Escape;
  for (const KeyInfo& key : KeyTable()) {
    if (key.name == name) return key.code;
  }
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  const KeyInfo* info = Info(key);
  return info ? std::string_view(info->name) : "None";
}

std::string_view KeyLabel(KeyCode key) {
  const KeyInfo* info = Info(key);
  return info ? std::string_view(info->label) : "?";
}

// Built on first use, in code order, and never changed after, so the span stays valid while the
// program runs.
std::span<const KeyCode> AllKeys() {
  static const std::vector<KeyCode> keys = [] {
    std::vector<KeyCode> codes;
    for (const KeyInfo& key : KeyTable()) codes.push_back(key.code);
    return codes;
  }();
  return keys;
}

// Hands over the gathered state, then prepares the next one. Wheel movement and typed text are
// reported once, while held keys, buttons and the mouse position carry over. A lifted finger is
// reported as Ended by one poll and dropped at the start of the next.
void ManualInput::Poll(DeviceState& state) {
  for (int id : liftedFingers_) {
    std::erase_if(state_.touches, [id](const Touch& t) { return t.fingerId == id; });
  }
  liftedFingers_.clear();
  // The copy must come after the lifted fingers are dropped, or they would be reported twice, and
  // before the resets below, or this poll would lose its wheel, text and touch changes.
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
  // With a button outside 0 to 2, such as -1, the call only moves the pointer.
  if (button >= 0 && button < 3) state_.mouseButtons[button] = down;
}

void ManualInput::TouchDown(int fingerId, Vec2 position) {
  // A finger id can return before Poll has dropped its ended touch. Unless it leaves this list,
  // the next Poll would erase the new touch; removing the old entry as well keeps one touch per
  // id.
  std::erase(liftedFingers_, fingerId);
  std::erase_if(state_.touches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  state_.touches.push_back({fingerId, position, {}, TouchPhase::Began});
}

void ManualInput::TouchMove(int fingerId, Vec2 position) {
  for (Touch& t : state_.touches) {
    if (t.fingerId != fingerId) continue;
    t.deltaPosition = position - t.position;
    t.position = position;
    // A touch that starts and moves between two polls still reads as Began, so its start is not
    // lost.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
}

void ManualInput::TouchUp(int fingerId) {
  for (Touch& t : state_.touches) {
    // The touch stays in the list so that the next Poll can report its end.
    if (t.fingerId == fingerId) t.phase = TouchPhase::Ended;
  }
}

void InputFrame::Advance(InputSource* source, float unscaledDeltaTime) {
  // Has to happen before the poll overwrites now_. Without a source now_ stays as it was, so both
  // states are then equal.
  before_ = now_;
  if (source) source->Poll(now_);
  const float target = horizontalRaw();
  // The product is negative only when the signs differ. At 0.6 with target -1 and a step of 0.02
  // s, the axis drops to 0 and then moves 3 * 0.02 to -0.06 in the same call. A target of 0 is
  // left out, so letting go eases back instead of snapping.
  if (target != 0 && horizontal_ * target < 0) horizontal_ = 0;
  horizontal_ = mathf::MoveTowards(horizontal_, target, kAxisSensitivity * unscaledDeltaTime);
}

// Opposite directions cancel to 0, and holding both keys of one direction still counts as 1.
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
// The index must be from 0 to touchCount() - 1. Anything else throws std::out_of_range; a negative
// one turns into a huge unsigned number and throws too.
Touch Input::GetTouch(int index) { return Frame().now().touches.at(static_cast<std::size_t>(index)); }
Vec3 Input::acceleration() { return Frame().now().acceleration; }
// "Horizontal" is the one axis known here; other names read 0 without an error.
float Input::GetAxis(std::string_view axisName) { return axisName == "Horizontal" ? Frame().horizontal() : 0.0f; }
float Input::GetAxisRaw(std::string_view axisName) {
  return axisName == "Horizontal" ? Frame().horizontalRaw() : 0.0f;
}

}  // namespace platform
