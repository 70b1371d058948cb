// Script pointers of the GUI manager: fingers that the headless runner puts down on
// named controls and screen points. They are sampled with the device's pointers in
// the next input phase, so everything after that is the ordinary pointer path.

#include "platform/gameobject.h"
#include "platform/gui_control.h"
#include "platform/gui_manager.h"
#include "platform/log.h"
#include "platform/render.h"

namespace platform {

UIControl* UIManager::FindControl(std::string_view objectName) const {
  for (const Ref<UIControl>& ref : controls_) {
    UIControl* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->name() == objectName) return c;
  }
  return nullptr;
}

Camera* UIManager::CameraShowing(const UIControl& control) const {
  for (Camera* camera : camerasTopFirst()) {
    if (Shows(*camera, control)) return camera;
  }
  return nullptr;
}

// A finger on the control's centre, if it would hit the control there.
std::optional<Vec3> UIManager::ReachablePoint(const UIControl& control) const {
  const Camera* camera = CameraShowing(control);
  if (!camera || !control.IsHittable()) return std::nullopt;
  const Vec3 p = camera->WorldToScreenPoint(control.worldCentre());
  const Vec3 screen{p.x, p.y, 0};
  if (HitTest(screen).control != &control) return std::nullopt;
  return screen;
}

bool UIManager::PressControl(std::string_view objectName) {
  UIControl* blocked = nullptr;
  for (const Ref<UIControl>& ref : controls_) {
    UIControl* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->name() != objectName) continue;
    if (const auto screen = ReachablePoint(*c)) {
      AddScriptPointer(*screen, std::string(objectName), false);
      return true;
    }
    blocked = c;
  }
  const std::string name(objectName);
  Debug::LogError(blocked ? "GUI control " + name + " cannot be reached by a pointer" : "No GUI control named " + name);
  return false;
}

bool UIManager::ReleaseControl(std::string_view objectName) {
  for (ScriptPointer& sp : scriptPointers_) {
    if (sp.down && !sp.liftAfterPress && sp.controlName == objectName) {
      sp.down = false;
      return true;
    }
  }
  Debug::LogError("GUI control " + std::string(objectName) + " is not held by the script");
  return false;
}

bool UIManager::TapControl(std::string_view objectName) {
  if (!PressControl(objectName)) return false;
  scriptPointers_.back().liftAfterPress = true;
  return true;
}

void UIManager::TapScreenPoint(Vec2 screen) { AddScriptPointer({screen.x, screen.y, 0}, {}, true); }

void UIManager::AddScriptPointer(Vec3 screen, std::string controlName, bool liftAfterPress) {
  scriptPointers_.push_back({nextScriptId_--, screen, std::move(controlName), true, liftAfterPress});
}

}  // namespace platform
