/*
 * Keeps the current state as an index into stateNames; the name overload and clicks go through the
 * index overload, which checks the range and notes the screen change.
 */
#include "platform/gui_toggle.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/screen_changes.h"

namespace platform {

const std::string& UIStateToggleBtn::StateName() const {
  static const std::string kNone;
  // stateNames is public and may be empty or shrink after the index was stored, so each read
  // checks the range.
  return state_ < static_cast<int>(stateNames.size()) ? stateNames[static_cast<std::size_t>(state_)] : kNone;
}

void UIStateToggleBtn::SetToggleState(int index) {
  if (index < 0 || index >= static_cast<int>(stateNames.size())) {
    Debug::LogError("Toggle " + name() + " has no state " + std::to_string(index));
    return;
  }
  state_ = index;
  ScreenChanges::Note();
}

void UIStateToggleBtn::SetToggleState(std::string_view stateName) {
  const auto it = std::find(stateNames.begin(), stateNames.end(), stateName);
  if (it == stateNames.end()) {
    Debug::LogError("Toggle " + name() + " has no state \"" + std::string(stateName) + "\"");
    return;
  }
  SetToggleState(static_cast<int>(it - stateNames.begin()));
}

void UIStateToggleBtn::OnClick() {
  // With two states, 1 steps to (1 + 1) % 2 = 0. The empty check prevents a modulo by zero.
  if (!stateNames.empty()) SetToggleState((state_ + 1) % static_cast<int>(stateNames.size()));
  NotifyValueChanged();
}

}  // namespace platform
