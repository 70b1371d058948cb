// Push buttons of the sprite GUI toolkit.
//
// A button is NORMAL, ACTIVE while a pointer that went down on it is over it, or
// DISABLED. A disabled button is never active and ignores pointers (it still covers
// what lies behind it); putting it back to NORMAL makes it usable for the next press,
// not for a finger that was already down. A click is a pointer let go over the button
// it went down on (a TAP, or a RELEASE after moving), or the press itself when
// `whenToInvoke` is PRESS; a click runs the value-changed delegates and then
// `methodToInvoke` (gui_control.h). Letting go elsewhere (RELEASE_OFF) clicks nothing.
#pragma once

#include <vector>

#include "platform/gui_control.h"

namespace platform {

class UIButton : public UIControl {
 public:
  enum class CONTROL_STATE { NORMAL, ACTIVE, DISABLED };

  // PRESS: click as soon as pressed; anything else: click when let go over the button.
  POINTER_INFO::INPUT_EVENT whenToInvoke = POINTER_INFO::INPUT_EVENT::TAP;

  CONTROL_STATE controlState() const { return state_; }
  // Any state may be set from code (a knob shows ACTIVE as its crashed look); the next
  // pointer report on the button recomputes NORMAL or ACTIVE unless it is DISABLED.
  void SetControlState(CONTROL_STATE state);

 protected:
  bool AcceptsInput() const override { return UIControl::AcceptsInput() && state_ != CONTROL_STATE::DISABLED; }
  void HandleInput(const POINTER_INFO& ptr) override;
  void OnDisable() override;
  virtual void OnClick() { NotifyValueChanged(); }
  // Forgets a pointer as if it had been let go elsewhere (a list took over its drag).
  void CancelHold(int pointerId);

 private:
  struct Holder {
    int pointerId;
    bool over;
  };
  Holder* FindHolder(int pointerId);
  void Refresh();
  void ChangeState(CONTROL_STATE state);

  std::vector<Holder> holders_;  // pointers that went down on the button and are still held
  CONTROL_STATE state_ = CONTROL_STATE::NORMAL;
};

}  // namespace platform
