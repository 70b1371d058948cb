// Small operations the drive-button frames share: reading a held pair as an axis and
// switching, showing and sizing a set of buttons. Missing buttons are skipped.
#pragma once

#include <initializer_list>

#include "platform/gui_button.h"
#include "platform/handle.h"

namespace drive_buttons {

using ButtonRef = platform::Ref<platform::UIButton>;

bool IsHeld(const ButtonRef& button);
// +1 while `positive` is held (it wins when both are), -1 while only `negative` is, else 0.
float HeldAxis(const ButtonRef& positive, const ButtonRef& negative);

void SetState(std::initializer_list<const ButtonRef*> buttons, platform::UIButton::CONTROL_STATE state);
void SetVisible(std::initializer_list<const ButtonRef*> buttons, bool visible);
void SetInputEnabled(std::initializer_list<const ButtonRef*> buttons, bool enabled);
void SetSize(std::initializer_list<const ButtonRef*> buttons, float width, float height);
bool IsShown(const ButtonRef& button);

}  // namespace drive_buttons
