/*
 * Decides whether a pointer's ray meets a control and passes accepted reports on to its handlers.
 * A screen point becomes a GuiRay, Intersect carries it into the control's local space, and RayHit
 * tests it against the rectangle there, so rotation and scale need no special care. Reports then
 * come in through OnInput, and derived controls announce their changes through NotifyValueChanged.
 */
#include "platform/gui_control.h"

#include <cmath>

#include "platform/gameobject.h"
#include "platform/gui_manager.h"
#include "platform/log.h"
#include "platform/render.h"

namespace platform {

GuiRay GuiRay::FromScreen(const Camera& camera, Vec3 screen) {
  // Two depths along the view give the ray for orthographic and perspective cameras.
  const Vec3 nearPoint = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
  const Vec3 farPoint = camera.ScreenToWorldPoint({screen.x, screen.y, 1});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

bool UIControl::IsHittable() const {
  if (!hitBoxEnabled || !isActiveAndEnabled() || destroyed()) return false;
  const Vec3 scale = transform().lossyScale();
  return scale.x != 0 && scale.y != 0;
}

std::optional<UIControl::PlaneHit> UIControl::Intersect(const GuiRay& ray) const {
  constexpr float kParallel = 1e-6f;
  const Vec3 normal = transform().forward();
  const float facing = Dot(ray.direction, normal);
  if (std::fabs(facing) < kParallel) return std::nullopt;
  // Dividing by the signed facing makes both sides of the plane hittable: with the plane 10 units
  // ahead, the quotient is 10 / 1 or -10 / -1, so 10 either way. The parallel check above keeps
  // the divisor away from zero.
  const float distance = Dot(transform().position() - ray.origin, normal) / facing;
  if (distance < 0) return std::nullopt;
  return PlaneHit{distance, transform().InverseTransformPoint(ray.origin + ray.direction * distance)};
}

std::optional<float> UIControl::RayHit(const GuiRay& ray) const {
  const auto hit = Intersect(ray);
  if (!hit || !localRect().Contains(hit->local.x, hit->local.y)) return std::nullopt;
  return hit->distance;
}

void UIControl::OnInput(const POINTER_INFO& ptr) {
  if (!AcceptsInput()) return;
  input_(ptr);
  // An input delegate may have disabled the control.
  if (AcceptsInput()) HandleInput(ptr);
}

void UIControl::OnEnable() { UIManager::instance().Register(*this); }

void UIControl::OnDisable() {
  if (auto* manager = Engine::Current().Find<UIManager>()) manager->Unregister(*this);
}

void UIControl::NotifyValueChanged() {
  // Delegates run first, so one that changes methodToInvoke or its script affects the call below
  // in this same notification.
  valueChanged_(*this);
  if (methodToInvoke.empty()) return;
  if (Behaviour* script = scriptWithMethodToInvoke.get()) {
    script->CallOperation(methodToInvoke);
  } else {
    Debug::LogError("GUI control " + name() + ": no script to run \"" + methodToInvoke + "\" on");
  }
}

}  // namespace platform
