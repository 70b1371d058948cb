/*
 * Turns pointer reports on a bar or its knob into a fraction of the bar's width. Both routes end
 * in SetValueAt, which maps a local x to the fraction, stores it through SetValue and notifies on
 * a change. The knob holds no value itself: PlaceKnob derives its x from the stored one.
 */
#include "platform/gui_slider.h"

#include "platform/gameobject.h"
#include "platform/gui_manager.h"
#include "platform/gui_progress_bar.h"

namespace platform {

namespace {

using EVT = POINTER_INFO::INPUT_EVENT;

constexpr float kKnobSize = 32;     // GUI units
constexpr float kKnobDepth = -1;    // local z: in front of the bar

bool MovesValue(EVT evt) { return evt == EVT::PRESS || evt == EVT::DRAG || evt == EVT::MOVE_OFF; }

}  // namespace

void UISliderKnob::HandleInput(const POINTER_INFO& ptr) {
  UIButton::HandleInput(ptr);
  if (UISlider* owner = slider_.get()) owner->OnKnobInput(ptr);
}

void UISlider::Awake() {
  GameObject* object = GameObject::Create(name() + "Knob");
  object->SetLayer(gameObject().layer());
  object->transform().SetParent(&transform(), false);
  object->transform().SetLocalPosition({0, 0, kKnobDepth});
  UISliderKnob* knob = object->AddComponent<UISliderKnob>();
  knob->SetSize(kKnobSize, kKnobSize);
  knob->slider_ = this;
  knob_ = knob;
}

void UISlider::Start() { PlaceKnob(); }

void UISlider::SetValue(float value) {
  value_ = ClampFraction(value);
  PlaceKnob();
}

float UISlider::KnobX() const { return localRect().xMin + value_ * width; }

void UISlider::PlaceKnob() {
  UISliderKnob* knob = knob_.get();
  if (!knob) return;
  Vec3 p = knob->transform().localPosition();
  p.x = KnobX();
  knob->transform().SetLocalPosition(p);
}

// Empty when no camera shows the slider or the pointer's ray gives no hit; callers then leave the
// value as it is.
std::optional<float> UISlider::PointerX(const POINTER_INFO& ptr) const {
  const Camera* camera = UIManager::instance().CameraShowing(*this);
  if (!camera) return std::nullopt;
  const auto hit = Intersect(GuiRay::FromScreen(*camera, ptr.devicePos));
  if (!hit) return std::nullopt;
  return hit->local.x;
}

void UISlider::SetValueAt(float localX) {
  if (width <= 0) return;
  // Compared after clamping, so dragging on past an end stays silent: on a centred bar 200 wide, x
  // 150 gives 1.25, stored as 1, and x 160 gives 1 again.
  const float before = value_;
  SetValue((localX - localRect().xMin) / width);
  if (value_ != before) NotifyValueChanged();
}

void UISlider::OnKnobInput(const POINTER_INFO& ptr) {
  if (!MovesValue(ptr.evt) || !AcceptsInput()) return;
  const auto x = PointerX(ptr);
  if (!x) return;
  // Keeps the knob from jumping to the pointer: grabbed 5 units right of its x, it stays 5 units
  // behind for the whole drag.
  if (ptr.evt == EVT::PRESS) grabOffset_ = *x - KnobX();
  SetValueAt(*x - grabOffset_);
}

void UISlider::HandleInput(const POINTER_INFO& ptr) {
  if (!MovesValue(ptr.evt)) return;
  if (const auto x = PointerX(ptr)) SetValueAt(*x);
}

}  // namespace platform
