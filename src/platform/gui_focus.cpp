// Modal layers and the keys of the GUI manager: which controls the top layer blocks,
// where its keyboard focus rests, how the arrows move it and how Return and Space press
// the focused button (see gui_modal_layer.h).

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gameobject.h"
#include "platform/gui_button.h"
#include "platform/gui_manager.h"
#include "platform/gui_modal_layer.h"
#include "platform/gui_sprite.h"
#include "platform/transform.h"
#include "platform/render.h"
#include "platform/screen_changes.h"

namespace platform {
namespace {

using EVT = POINTER_INFO::INPUT_EVENT;

// A button that the focused one would meet moving that way (their spans across the
// direction overlap) beats every other; among equals the nearest wins, with a pixel off
// the line between the centres counting this much against it.
constexpr float kOffLineWeight = 0.5f;
// Screen pixels a button must lie that way at least to be a step that way.
constexpr float kMinimumStep = 1;

struct Arrow {
  KeyCode key;
  Vec2 direction;  // on screen, y up
};
constexpr Arrow kArrows[] = {{KeyCode::UpArrow, {0, 1}},
                             {KeyCode::DownArrow, {0, -1}},
                             {KeyCode::LeftArrow, {-1, 0}},
                             {KeyCode::RightArrow, {1, 0}}};
constexpr KeyCode kPressKeys[] = {KeyCode::Return, KeyCode::Space};

}  // namespace

void UIManager::AddLayer(UIModalLayer& layer) {
  std::erase_if(layers_, [&](const Ref<UIModalLayer>& l) { return l == &layer || !l; });
  layers_.emplace_back(&layer);
  ScreenChanges::Note();
}

void UIManager::RemoveLayer(UIModalLayer& layer) {
  std::erase_if(layers_, [&](const Ref<UIModalLayer>& l) { return l == &layer || !l; });
  ScreenChanges::Note();
}

UIModalLayer* UIManager::topLayer() const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (UIModalLayer* layer = it->get()) return layer;
  }
  return nullptr;
}

bool UIManager::Blocks(const UIControl& control) const {
  const UIModalLayer* top = topLayer();
  return top && !control.transform().IsChildOf(top->transform());
}

UIControl* UIManager::focused() const {
  UIModalLayer* top = topLayer();
  UIControl* focus = top ? top->focus() : nullptr;
  return focus && Focusable(*focus, *top) ? focus : nullptr;
}

// A button that could be clicked now: shown, hittable, taking input, on the layer.
bool UIManager::Focusable(const UIControl& control, const UIModalLayer& layer) const {
  const auto* button = dynamic_cast<const UIButton*>(&control);
  return button && button->IsHittable() && button->inputEnabled && !button->IsHidden() &&
         button->controlState() != UIButton::CONTROL_STATE::DISABLED &&
         control.transform().IsChildOf(layer.transform()) && CameraShowing(control);
}

void UIManager::SetFocus(UIModalLayer& layer, UIControl* control) {
  if (layer.focus_ == control) return;
  layer.focus_ = control;
  ScreenChanges::Note();
}

// The layer's first focus once it is usable, unless the keys went elsewhere; a focus
// that is gone (hidden, disabled, popped away) falls back to the first usable button.
void UIManager::KeepFocusUsable(UIModalLayer& layer) {
  const bool firstUsable = layer.firstFocus && Focusable(*layer.firstFocus, layer);
  if (firstUsable && !layer.keysMovedFocus_) return SetFocus(layer, layer.firstFocus.get());
  if (layer.focus() && Focusable(*layer.focus(), layer)) return;
  if (firstUsable) return SetFocus(layer, layer.firstFocus.get());
  for (const Ref<UIControl>& ref : controls_) {
    if (UIControl* c = ref.get(); c && Focusable(*c, layer)) return SetFocus(layer, c);
  }
  SetFocus(layer, nullptr);
}

std::optional<Vec3> UIManager::ScreenCentre(const UIControl& control) const {
  const Camera* camera = CameraShowing(control);
  if (!camera) return std::nullopt;
  const Vec3 p = camera->WorldToScreenPoint(control.worldCentre());
  return Vec3{p.x, p.y, 0};
}

namespace {

// The extent of a control across an arrow's direction, in screen pixels.
struct Span {
  float from, to;
  bool Overlaps(const Span& other) const { return from <= other.to && other.from <= to; }
};

Span SpanAcross(const UIControl& control, const Camera& camera, Vec2 direction) {
  const GuiRect r = control.localRect();
  const Vec3 a = camera.WorldToScreenPoint(control.transform().TransformPoint({r.xMin, r.yMin, 0}));
  const Vec3 b = camera.WorldToScreenPoint(control.transform().TransformPoint({r.xMax, r.yMax, 0}));
  const bool horizontal = direction.x != 0;
  const float p = horizontal ? a.y : a.x, q = horizontal ? b.y : b.x;
  return {std::min(p, q), std::max(p, q)};
}

}  // namespace

void UIManager::MoveFocus(UIModalLayer& layer, Vec2 direction) {
  const UIControl* from = layer.focus();
  const Camera* camera = from ? CameraShowing(*from) : nullptr;
  if (!camera) return;
  const Vec3 origin = *ScreenCentre(*from);
  const Span path = SpanAcross(*from, *camera, direction);
  UIControl* best = nullptr;
  std::pair<bool, float> bestScore;  // (off the path, distance): smaller is better
  for (const Ref<UIControl>& ref : controls_) {
    UIControl* c = ref.get();
    if (!c || c == from || !Focusable(*c, layer)) continue;
    const Vec3 d = *ScreenCentre(*c) - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along < kMinimumStep) continue;
    const float offLine = std::fabs(d.x * direction.y - d.y * direction.x);
    const std::pair score{!path.Overlaps(SpanAcross(*c, *CameraShowing(*c), direction)), along + kOffLineWeight * offLine};
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  if (!best) return;
  SetFocus(layer, best);
  layer.keysMovedFocus_ = true;
}

void UIManager::NavigateByKeys() {
  const InputFrame& keys = engine_.input();
  if (keyPress_.key != KeyCode::None && !keys.now().keysHeld.contains(keyPress_.key)) LetGoOfKey();
  UIModalLayer* top = topLayer();
  if (!top) return;
  KeepFocusUsable(*top);
  for (const Arrow& arrow : kArrows) {
    if (keys.KeyDown(arrow.key)) MoveFocus(*top, arrow.direction);
  }
  for (KeyCode key : kPressKeys) {
    if (keys.KeyDown(key)) PressFocused(key);
  }
}

void UIManager::PressFocused(KeyCode key) {
  UIControl* focus = focused();
  if (!focus || keyPress_.key != KeyCode::None) return;
  keyPress_ = {key, focus};
  SendKeyReport(*focus, EVT::PRESS);
}

// Clicks the button the key went down on if it still has the focus; else the press is
// let go elsewhere, as a finger that slid off.
void UIManager::LetGoOfKey() {
  UIControl* control = keyPress_.control.get();
  keyPress_ = {};
  if (!control || !control->isActiveAndEnabled()) return;
  SendKeyReport(*control, control == focused() ? EVT::TAP : EVT::RELEASE_OFF);
}

void UIManager::SendKeyReport(UIControl& control, EVT evt) {
  POINTER_INFO info;
  info.id = POINTER_INFO::kKeysId;
  info.evt = evt;
  info.active = evt == EVT::PRESS;
  info.devicePos = info.origPos = ScreenCentre(control).value_or(Vec3{});
  info.targetObj = &control;
  info.hitObj = evt == EVT::RELEASE_OFF ? nullptr : &control;
  info.camera = CameraShowing(control);
  control.OnInput(info);
}

}  // namespace platform
