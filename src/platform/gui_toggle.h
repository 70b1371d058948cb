// Toggle buttons with named states.
//
// A `UIStateToggleBtn` is a button that steps through its states: every click moves
// to the next state (wrapping after the last) and then runs the click handlers, which
// read the new state. A two-state toggle ("SoundOn", "SoundOff") is the common case.
// Setting the state from code runs no handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui_button.h"

namespace platform {

class UIStateToggleBtn : public UIButton {
 public:
  std::vector<std::string> stateNames;  // in stepping order; the first is the initial state

  int StateNum() const { return state_; }
  // Empty when the toggle has no states.
  const std::string& StateName() const;
  // An index or a name that the toggle does not have logs and changes nothing.
  void SetToggleState(int index);
  void SetToggleState(std::string_view name);

 protected:
  void OnClick() override;

 private:
  int state_ = 0;
};

}  // namespace platform
