// Sliders: a bar with a knob that a pointer drags along it.
//
// The value runs from 0 (knob at the bar's left edge) to 1 (right edge). The knob is
// a button of its own (its own object, a child of the slider named after it + "Knob",
// made when the slider awakes, on the slider's layer, 32 by 32 GUI units, in front of
// the bar), so it can be pressed, shown ACTIVE from code and have its hit box turned
// off. Dragging the knob moves it with the pointer; pressing or dragging the bar puts
// the knob under the pointer. Either way the slider's value-changed handlers run
// when the value changes. `SetValue` from code runs none. The slider moves the knob
// only along x and leaves its local y and z as set.
#pragma once

#include <optional>

#include "platform/gui_button.h"

namespace platform {

class UISlider;

class UISliderKnob : public UIButton {
 public:
  UISlider* slider() const { return slider_.get(); }

 protected:
  void HandleInput(const POINTER_INFO& ptr) override;

 private:
  friend class UISlider;
  Ref<UISlider> slider_;
};

class UISlider : public UIControl {
 public:
  float Value() const { return value_; }
  // Clamped to 0..1 (NaN reads 0); moves the knob.
  void SetValue(float value);
  UISliderKnob* GetKnob() const { return knob_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void HandleInput(const POINTER_INFO& ptr) override;

 private:
  friend class UISliderKnob;
  void OnKnobInput(const POINTER_INFO& ptr);
  std::optional<float> PointerX(const POINTER_INFO& ptr) const;
  float KnobX() const;
  void SetValueAt(float localX);
  void PlaceKnob();

  float value_ = 0;
  float grabOffset_ = 0;  // pointer x minus knob x when the knob was pressed, GUI units
  Ref<UISliderKnob> knob_;
};

}  // namespace platform
