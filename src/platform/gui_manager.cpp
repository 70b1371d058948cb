/*
 * Follows the mouse, touches and script pointers from frame to frame and tells controls what
 * happens to them. OnInput gathers one sample per pointer, Process compares it with the tracked
 * state to choose Press, Held, Hover or Release, and these send their reports through Emit. A
 * press captures the control under it, which stays the target until release wherever the pointer
 * goes. Hit tests go through the cameras from the highest depth down, and key navigation follows
 * once the pointers are done.
 */
#include "platform/gui_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/gameobject.h"
#include "platform/gui_control.h"
#include "platform/log.h"
#include "platform/render.h"

namespace platform {
namespace {

using EVT = POINTER_INFO::INPUT_EVENT;

constexpr float kSameDepth = 1e-4f;  // GUI units; nearer than this counts as a tie

// Outside the rectangle of a clipping ancestor (a list scrolled past the control).
bool IsClipped(const UIControl& control, const GuiRay& ray) {
  // Starts at the parent, so a list does not clip itself. The ray itself is tested, so a
  // half-scrolled item can still be hit on its visible part.
  for (Transform* t = control.transform().parent(); t; t = t->parent()) {
    for (UIControl* clip : t->gameObject().GetComponents<UIControl>()) {
      if (clip->ClipsChildren() && !clip->RayHit(ray)) return true;
    }
  }
  return false;
}

float PixelDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

UIManager& UIManager::instance() { return Engine::Current().Get<UIManager>(); }

bool UIManager::Shows(const Camera& camera, const UIControl& control) {
  const int layer = control.gameObject().layer();
  // The range check comes first because shifting a 32-bit value by a negative amount or by 32 or
  // more is undefined.
  return layer >= 0 && layer < 32 && (camera.cullingMask & (1u << layer)) != 0;
}

void UIManager::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.emplace_back(&camera);
}

void UIManager::RemoveCamera(Camera& camera) {
  std::erase_if(cameras_, [&](const Ref<Camera>& c) { return c == &camera || !c; });
}

std::vector<Camera*> UIManager::uiCameras() const {
  std::vector<Camera*> live;
  for (const Ref<Camera>& c : cameras_) {
    if (Camera* camera = c.get()) live.push_back(camera);
  }
  return live;
}

Camera* UIManager::inputCamera() const {
  for (Camera* camera : uiCameras()) {
    if (camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}

std::vector<Camera*> UIManager::camerasTopFirst() const {
  std::vector<Camera*> cameras = uiCameras();
  std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
  // Stable, so cameras of equal depth keep the order in which they were added.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  return cameras;
}

UIControl* UIManager::NearestControl(const Camera& camera, const GuiRay& ray) const {
  UIControl* best = nullptr;
  float bestDistance = 0;
  for (const Ref<UIControl>& ref : controls_) {
    UIControl* c = ref.get();
    // A modal layer that opens during a press hides the pressed control from this search, so the
    // pointer counts as off it, although it remains the target.
    if (!c || !c->IsHittable() || !Shows(camera, *c) || Blocks(*c)) continue;
    const auto distance = c->RayHit(ray);
    if (!distance || IsClipped(*c, ray)) continue;
    // On a tie the later control wins, but never a parent over its own child.
    const bool nearer = !best || *distance < bestDistance - kSameDepth;
    const bool tie = best && std::fabs(*distance - bestDistance) <= kSameDepth;
    // With distances 10 and 10.00005 the two tie. A child found after its parent replaces it,
    // while a parent found after its child does not, so registration order cannot bury a child.
    if (nearer || (tie && !best->transform().IsChildOf(c->transform()))) {
      best = c;
      bestDistance = *distance;
    }
  }
  return best;
}

UIManager::Hit UIManager::HitTest(Vec3 screen) const {
  // The first camera with a hit ends the search, so distances are compared within one camera and
  // never between two.
  for (Camera* camera : camerasTopFirst()) {
    if (UIControl* control = NearestControl(*camera, GuiRay::FromScreen(*camera, screen))) return {control, camera};
  }
  return {nullptr, inputCamera()};
}

void UIManager::Register(UIControl& control) {
  if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end()) controls_.emplace_back(&control);
}

void UIManager::Unregister(UIControl& control) {
  std::erase_if(controls_, [&](const Ref<UIControl>& c) { return c == &control || !c; });
}

void UIManager::OnInput() {
  anyPointerOverUI_ = false;
  for (const Sample& sample : GatherSamples()) Process(sample);
  // Lifted fingers are forgotten after their release is reported; the mouse stays, since its last
  // position and hovered control are needed next frame.
  std::erase_if(pointers_, [](const Tracked& p) { return !p.down && p.id != POINTER_INFO::kMouseId; });
  NavigateByKeys();
}

std::vector<UIManager::Sample> UIManager::GatherSamples() {
  const DeviceState& device = engine_.input().now();
  std::vector<Sample> samples;
  const Vec2 mouse = device.mousePosition;
  samples.push_back({POINTER_INFO::kMouseId, false, {mouse.x, mouse.y, 0}, device.mouseButtons[0]});
  for (const Touch& touch : device.touches) {
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    Sample s{touch.fingerId, true, {touch.position.x, touch.position.y, 0}, !lifted};
    // Lets a touch first seen when already Ended still produce a press and a release in Process.
    s.tappedWithinFrame = touch.phase == TouchPhase::Ended;
    s.cancelled = touch.phase == TouchPhase::Canceled;
    samples.push_back(s);
  }
  for (const ScriptPointer& sp : scriptPointers_) samples.push_back({sp.id, true, sp.position, sp.down});
  // Erasing comes before the update below, so a pointer with liftAfterPress is sampled down this
  // frame, turned up here, sampled up next frame and then removed.
  std::erase_if(scriptPointers_, [](const ScriptPointer& sp) { return !sp.down; });  // their lift is sampled
  for (ScriptPointer& sp : scriptPointers_) sp.down = !sp.liftAfterPress;
  // A followed finger that the device no longer lists was lost: cancel it.
  for (const Tracked& p : pointers_) {
    const bool listed = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == p.id; });
    if (p.down && !listed) samples.push_back({p.id, p.isTouch, p.position, false, false, true});
  }
  return samples;
}

UIManager::Tracked& UIManager::Track(const Sample& sample) {
  for (Tracked& p : pointers_) {
    if (p.id == sample.id) return p;
  }
  pointers_.push_back({sample.id, sample.isTouch});
  return pointers_.back();
}

void UIManager::Process(const Sample& sample) {
  Tracked& p = Track(sample);
  const bool idle = p.seen && !p.down && !sample.down && !sample.tappedWithinFrame && sample.position == p.position;
  if (idle) return;  // a resting mouse: nothing to report, no hit test
  const Hit hit = HitTest(sample.position);
  // A pointer seen for the first time has no earlier position, so its movement is zero rather than
  // a jump.
  const Vec3 delta = p.seen ? sample.position - p.position : Vec3{};
  p.seen = true;
  p.position = sample.position;

  const bool pressNow = !p.down && (sample.down || sample.tappedWithinFrame);
  // Including pressNow lets one sample do both: a touch that began and ended between frames gets
  // PRESS and then TAP.
  const bool releaseNow = (p.down || pressNow) && !sample.down;
  // A mouse that merely hovers does not count; the frame of the release still does, as p.down has
  // not been cleared yet.
  if (pressNow || p.down) anyPointerOverUI_ = anyPointerOverUI_ || hit.control != nullptr;
  if (pressNow) Press(p, hit);
  else if (p.down && sample.down) Held(p, hit, delta);
  else if (!p.down && !sample.down) Hover(p, hit, delta);
  if (releaseNow) Release(p, hit, sample.cancelled);
}

void UIManager::Press(Tracked& p, const Hit& hit) {
  // Set before Emit, which copies it into the report's active flag.
  p.down = true;
  p.isTap = true;
  p.origPos = p.position;
  p.target = hit.control;
  p.overTarget = hit.control != nullptr;
  p.hover = nullptr;
  Emit(p, EVT::PRESS, hit.control, hit, {});
}

void UIManager::Held(Tracked& p, const Hit& hit, Vec3 delta) {
  UIControl* target = p.target.get();
  if (delta == Vec3{}) {
    Emit(p, EVT::NO_CHANGE, target, hit, delta);
    return;
  }
  // Once cleared, isTap stays false until the next press, so a finger that strays past the
  // threshold and comes back ends in RELEASE, not TAP.
  if (PixelDistance(p.position, p.origPos) > dragThreshold) p.isTap = false;
  const bool over = target && hit.control == target;
  // MOVE_OFF is sent once, on leaving the target; further movement outside, and coming back, are
  // DRAG. A press that hit nothing has overTarget false and reports DRAG throughout.
  const EVT evt = p.overTarget && !over ? EVT::MOVE_OFF : EVT::DRAG;
  p.overTarget = over;
  Emit(p, evt, target, hit, delta);
}

void UIManager::Hover(Tracked& p, const Hit& hit, Vec3 delta) {
  if (delta == Vec3{}) return;
  UIControl* before = p.hover.get();
  p.hover = hit.control;
  if (before && before != hit.control) Emit(p, EVT::MOVE_OFF, before, hit, delta);
  Emit(p, EVT::MOVE, hit.control, hit, delta);
}

void UIManager::Release(Tracked& p, const Hit& hit, bool cancelled) {
  UIControl* target = p.target.get();
  // The target reference may have emptied during the press if the control was destroyed; the
  // release then counts as one without a target.
  const bool over = target && hit.control == target && !cancelled;
  EVT evt = EVT::RELEASE_OFF;
  if (over) evt = p.isTap ? EVT::TAP : EVT::RELEASE;
  else if (!target && !cancelled) evt = EVT::RELEASE;
  p.down = false;
  p.target = nullptr;
  p.hover = hit.control;
  Emit(p, evt, target, hit, {});
}

void UIManager::Emit(const Tracked& p, EVT evt, UIControl* target, const Hit& hit, Vec3 delta) {
  POINTER_INFO info;
  info.id = p.id;
  info.isTouch = p.isTouch;
  info.evt = evt;
  info.active = p.down;
  info.isTap = p.isTap;
  info.devicePos = p.position;
  info.origPos = p.origPos;
  info.inputDelta = delta;
  info.targetObj = target;
  info.hitObj = hit.control;
  info.camera = hit.camera;
  // The target is checked again because it may have been disabled since the press. Listeners get
  // the report regardless, including NO_CHANGE, which controls are spared.
  if (target && evt != EVT::NO_CHANGE && target->isActiveAndEnabled()) target->OnInput(info);
  listeners_(info);
}

}  // namespace platform
