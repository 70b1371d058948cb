// GUI controls: sprites that pointers can hit.
//
// A control registers with the GUI manager while it is enabled on an active object.
// The manager hit-tests its rectangle through the GUI camera that shows its layer and
// hands it the pointer reports aimed at it (`OnInput`, during the frame's input phase).
// A control whose hit box is off is invisible to pointers; one whose input is off is
// still hit (it covers what lies behind it) but ignores what it is told.
//
// Handlers: input delegates get every report the control accepts, before the control
// acts on it; value-changed delegates run when the control's value changes through a
// pointer (a button clicked, a toggle turned, a slider dragged), followed by the
// operation `methodToInvoke` on `scriptWithMethodToInvoke` (a name the script exposes,
// see component.h). Setting a value from code runs no handlers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/event.h"
#include "platform/gui_pointer.h"
#include "platform/gui_sprite.h"
#include "platform/handle.h"

namespace platform {

class UIControl : public SpriteRoot {
 public:
  using ValueChangedDelegate = std::function<void(UIControl&)>;
  using InputDelegate = std::function<void(const POINTER_INFO&)>;
  using DelegateId = unsigned;

  bool hitBoxEnabled = true;  // false: pointers pass through as if it were not there
  bool inputEnabled = true;   // false: hit, but reports are ignored
  std::string methodToInvoke;  // operation run after a value change; empty: none
  Ref<Behaviour> scriptWithMethodToInvoke;

  DelegateId AddValueChangedDelegate(ValueChangedDelegate handler) { return valueChanged_.Subscribe(std::move(handler)); }
  // Dropped once `owner` is destroyed.
  DelegateId AddValueChangedDelegate(Object& owner, ValueChangedDelegate handler) {
    return valueChanged_.Subscribe(&owner, std::move(handler));
  }
  void RemoveValueChangedDelegate(DelegateId id) { valueChanged_.Unsubscribe(id); }
  DelegateId AddInputDelegate(InputDelegate handler) { return input_.Subscribe(std::move(handler)); }
  DelegateId AddInputDelegate(Object& owner, InputDelegate handler) { return input_.Subscribe(&owner, std::move(handler)); }
  void RemoveInputDelegate(DelegateId id) { input_.Unsubscribe(id); }

  // Whether pointers can hit it at all: active, enabled, hit box on, not scaled flat.
  bool IsHittable() const;
  // Distance along the ray when it meets the rectangle.
  std::optional<float> RayHit(const GuiRay& ray) const;

  // A control that shows its children only inside its own rectangle (a scrolling list).
  virtual bool ClipsChildren() const { return false; }

  // Called by the GUI manager with a report aimed at this control.
  void OnInput(const POINTER_INFO& ptr);

 protected:
  UIControl() = default;
  // Where a ray meets the control's plane, in its local units; none when the ray runs
  // along the plane or the plane lies behind the ray.
  struct PlaneHit {
    float distance;  // along the ray
    Vec3 local;
  };
  std::optional<PlaneHit> Intersect(const GuiRay& ray) const;
  void OnEnable() override;
  void OnDisable() override;

  virtual bool AcceptsInput() const { return inputEnabled; }
  // The control's own reaction to an accepted report.
  virtual void HandleInput(const POINTER_INFO&) {}
  // Runs the value-changed delegates, then `methodToInvoke`.
  void NotifyValueChanged();

 private:
  Event<UIControl&> valueChanged_;
  Event<const POINTER_INFO&> input_;
};

}  // namespace platform
