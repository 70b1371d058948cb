/*
 * Joins the manager's layer stack on enable, focus reset first; leaving looks the manager up and
 * tolerates its absence.
 */
#include "platform/gui_modal_layer.h"

#include "platform/gui_control.h"
#include "platform/gui_manager.h"

namespace platform {

void UIModalLayer::OnEnable() {
  focus_ = firstFocus;
  keysMovedFocus_ = false;
  UIManager::instance().AddLayer(*this);
}

void UIModalLayer::OnDisable() {
  if (auto* manager = Engine::Current().Find<UIManager>()) manager->RemoveLayer(*this);
}

}  // namespace platform
