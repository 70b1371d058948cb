/*
 * Turns pointer reports into the button's look and its clicks. HandleInput keeps an entry for a
 * pointer from its press until it lets go, and Refresh derives NORMAL or ACTIVE from those
 * entries, so with two fingers down the button stays ACTIVE while either is over it. State changes
 * go through ChangeState, which notes a screen change when the state really differs.
 */
#include "platform/gui_button.h"

#include <algorithm>

#include "platform/screen_changes.h"

namespace platform {
namespace {

using EVT = POINTER_INFO::INPUT_EVENT;

}  // namespace

void UIButton::SetControlState(CONTROL_STATE state) {
  ChangeState(state);
  // With the entries gone, a finger still down finds no holder when it lifts, so it clicks nothing
  // even if the button is NORMAL again by then.
  if (state == CONTROL_STATE::DISABLED) holders_.clear();
}

void UIButton::ChangeState(CONTROL_STATE state) {
  if (state_ == state) return;
  state_ = state;
  ScreenChanges::Note();  // drawn pressed, let go or greyed
}

void UIButton::HandleInput(const POINTER_INFO& ptr) {
  switch (ptr.evt) {
    case EVT::PRESS:
      holders_.push_back({ptr.id, true});
      Refresh();
      if (whenToInvoke == EVT::PRESS) OnClick();
      break;
    case EVT::DRAG:
    case EVT::MOVE_OFF:
      if (Holder* holder = FindHolder(ptr.id)) holder->over = ptr.hitObj == this;
      Refresh();
      break;
    case EVT::TAP:
    case EVT::RELEASE: {
      // Read before CancelHold erases the entry; the look is also back to normal before OnClick
      // runs, so a handler that sets another state keeps it.
      const bool held = FindHolder(ptr.id) != nullptr;
      CancelHold(ptr.id);
      if (held && whenToInvoke != EVT::PRESS) OnClick();
      break;
    }
    case EVT::RELEASE_OFF:
      CancelHold(ptr.id);
      break;
    case EVT::NO_CHANGE:
    case EVT::MOVE:
      break;
  }
}

void UIButton::OnDisable() {
  holders_.clear();
  // DISABLED is left alone, so it survives being switched off and on.
  if (state_ == CONTROL_STATE::ACTIVE) ChangeState(CONTROL_STATE::NORMAL);
  UIControl::OnDisable();
}

void UIButton::CancelHold(int pointerId) {
  std::erase_if(holders_, [pointerId](const Holder& h) { return h.pointerId == pointerId; });
  Refresh();
}

UIButton::Holder* UIButton::FindHolder(int pointerId) {
  auto it = std::find_if(holders_.begin(), holders_.end(), [pointerId](const Holder& h) { return h.pointerId == pointerId; });
  return it == holders_.end() ? nullptr : &*it;
}

void UIButton::Refresh() {
  if (state_ == CONTROL_STATE::DISABLED) return;
  const bool held = std::any_of(holders_.begin(), holders_.end(), [](const Holder& h) { return h.over; });
  ChangeState(held ? CONTROL_STATE::ACTIVE : CONTROL_STATE::NORMAL);
}

}  // namespace platform
