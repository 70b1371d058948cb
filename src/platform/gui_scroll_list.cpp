/*
 * Lays items out in a row or column and slides them by one fraction, `scrollPosition_`, from 0 at
 * the start to 1 at the end. Drags, the wheel and timed scrolls all end in `ApplyScroll`, which
 * stores the fraction and places every live item again. Items pass their pointer reports to the
 * list first and act as buttons only while no drag has claimed the pointer.
 */
#include "platform/gui_scroll_list.h"

#include <algorithm>

#include "platform/gameobject.h"
#include "platform/gui_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen_changes.h"
#include "platform/time.h"

namespace platform {

namespace {

using EVT = POINTER_INFO::INPUT_EVENT;

constexpr double kEndTolerance = 1e-5;  // seconds

}  // namespace

bool UIListItem::IsSelected() const {
  const UIScrollList* owner = list_.get();
  return owner && owner->selectedIndex() == index_;
}

void UIListItem::HandleInput(const POINTER_INFO& ptr) {
  UIScrollList* owner = list_.get();
  // Once the list claims the pointer it takes the final release too, so a scroll that ends over
  // the item does not click it. The hold begun by the press has to be cancelled, as the button
  // sees no more reports of it.
  if (owner && owner->TrackDrag(ptr)) {
    CancelHold(ptr.id);
    return;
  }
  UIButton::HandleInput(ptr);
}

void UIScrollList::SetViewableArea(Vec2 size) {
  SetSize(size.x, size.y);
  PositionItems();
}

// Items can be destroyed without `RemoveItem`, so `items_` may hold dead references. Public
// indices count only the live ones.
std::vector<UIListItem*> UIScrollList::LiveItems() const {
  std::vector<UIListItem*> live;
  for (const Ref<UIListItem>& ref : items_) {
    if (UIListItem* item = ref.get(); item && !item->destroyed()) live.push_back(item);
  }
  return live;
}

void UIScrollList::AddItem(UIListItem& item) {
  if (UIScrollList* previous = item.list(); previous && previous != this) {
    std::erase(previous->items_, &item);
    previous->PositionItems();
  }
  // Tested before `list_` is set below: adding an item the list already has keeps its place and
  // only lays out again.
  if (item.list() != this) items_.emplace_back(&item);
  item.list_ = this;
  item.transform().SetParent(&transform(), false);
  PositionItems();
}

void UIScrollList::RemoveItem(int index, bool destroy) {
  UIListItem* item = GetItem(index);
  if (!item) {
    Debug::LogError("Scroll list " + name() + " has no item " + std::to_string(index));
    return;
  }
  std::erase(items_, item);
  item->list_ = nullptr;
  item->index_ = -1;
  if (destroy) Destroy(&item->gameObject());
  else item->transform().SetParent(nullptr);
  // The selection stays on the same item: with 3 selected, removing 1 makes it 2, and removing 3
  // clears it to -1.
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  PositionItems();
}

UIListItem* UIScrollList::GetItem(int index) const {
  const auto live = LiveItems();
  return index >= 0 && index < static_cast<int>(live.size()) ? live[static_cast<std::size_t>(index)] : nullptr;
}

void UIScrollList::SetSelectedItem(int index) {
  if (index != -1 && !GetItem(index)) {
    Debug::LogError("Scroll list " + name() + " has no item " + std::to_string(index));
    return;
  }
  selected_ = index;
}

float UIScrollList::Extent(const SpriteRoot& sprite) const {
  return orientation == ORIENTATION::HORIZONTAL ? sprite.width : sprite.height;
}

float UIScrollList::viewLength() const { return Extent(*this); }

float UIScrollList::contentLength() const {
  const auto live = LiveItems();
  float length = live.empty() ? 0 : itemSpacing * static_cast<float>(live.size() - 1);
  for (const UIListItem* item : live) length += Extent(*item);
  return length;
}

float UIScrollList::scrollableLength() const { return std::max(0.0f, contentLength() - viewLength()); }

// Three 80-wide items with spacing 10 in a 200-wide area make 260 of content, 60 of it scrollable.
// At position 0.5 the offset is 30, so the second item's middle is 90 + 40 - 30 = 100 from the
// left edge, the centre of the area. Vertical lists measure down from the top edge. Subtracting
// the item's own centre makes its anchor irrelevant.
void UIScrollList::PositionItems() {
  const GuiRect area = localRect();
  const float offset = scrollPosition_ * scrollableLength();
  const bool horizontal = orientation == ORIENTATION::HORIZONTAL;
  float cursor = 0;  // start of the next item along the content
  int index = 0;
  for (UIListItem* item : LiveItems()) {
    const float middle = cursor + Extent(*item) * 0.5f - offset;
    const Vec2 own = item->localRect().centre();
    Vec3 p = item->transform().localPosition();
    p.x = (horizontal ? area.xMin + middle : area.centre().x) - own.x;
    p.y = (horizontal ? area.centre().y : area.yMax - middle) - own.y;
    item->transform().SetLocalPosition(p);
    item->index_ = index++;
    cursor += Extent(*item) + itemSpacing;
  }
}

void UIScrollList::ApplyScroll(float position) {
  if (position != scrollPosition_) ScreenChanges::Note();
  scrollPosition_ = position;
  PositionItems();
}

void UIScrollList::SetScrollPosition(float position) {
  // Direct positioning, which drags and the wheel also use, ends a timed scroll; otherwise the
  // next Update would pull the content back.
  scroll_.running = false;
  ApplyScroll(mathf::Clamp01(position));
}

// The position that brings the item's middle to the middle of the area, within the ends.
float UIScrollList::PositionFor(int index) const {
  // `index` must name a live item, which `ScrollToItem` checks first. For the second of three
  // 80-wide items with spacing 10 in a 200-wide area, the middle is 130 and the result (130 - 100)
  // / 60 = 0.5; the first gives -1, clamped to 0.
  const float scrollable = scrollableLength();
  if (scrollable <= 0) return 0;
  const auto live = LiveItems();
  float middle = 0;
  for (int i = 0; i <= index; ++i) {
    const float extent = Extent(*live[static_cast<std::size_t>(i)]);
    middle += i < index ? extent + itemSpacing : extent * 0.5f;
  }
  return mathf::Clamp01((middle - viewLength() * 0.5f) / scrollable);
}

void UIScrollList::ScrollToItem(int index, float seconds, EaseType easing) {
  if (!GetItem(index)) {
    Debug::LogError("Scroll list " + name() + " has no item " + std::to_string(index));
    return;
  }
  const float target = PositionFor(index);
  if (seconds <= 0) {
    SetScrollPosition(target);
    return;
  }
  scroll_ = {scrollPosition_, target, 0, seconds, Time::frameCount(), easing, true};
}

void UIScrollList::Update() {
  FollowWheel();
  // The starting frame is skipped because its delta covers time before the scroll began.
  if (!scroll_.running || Time::frameCount() == scroll_.startFrame) return;
  // Unscaled time keeps the scroll moving while game time is slowed or stopped.
  scroll_.elapsed += Time::unscaledDeltaTime();
  // Frame times of 1/60 s add up to a hair under the duration; that counts as the end.
  const bool done = scroll_.elapsed >= scroll_.seconds - kEndTolerance;
  const float t = done ? 1.0f : static_cast<float>(scroll_.elapsed / scroll_.seconds);
  // Not clamped: springy and back easings overshoot the ends on purpose.
  ApplyScroll(Ease(scroll_.easing, scroll_.from, scroll_.to, t));
  if (done) scroll_.running = false;
}

// Returns true when the report belongs to a drag, the release that ends it included. A PRESS drops
// any leftover drag with the same id and is never claimed.
bool UIScrollList::TrackDrag(const POINTER_INFO& ptr) {
  auto drag = std::find_if(drags_.begin(), drags_.end(), [&](const DragPointer& d) { return d.id == ptr.id; });
  const bool known = drag != drags_.end();
  if (ptr.evt == EVT::PRESS || ptr.isReleaseEvent()) {
    if (known) drags_.erase(drag);
    return known && ptr.evt != EVT::PRESS;
  }
  if (!known) {
    // A drag starts only past the tap threshold; MOVE_OFF counts too, as the move that crosses it
    // may also leave the control.
    if (ptr.isTap || (ptr.evt != EVT::DRAG && ptr.evt != EVT::MOVE_OFF)) return false;
    // The content follows the pointer from where it went down.
    drag = drags_.insert(drags_.end(), {ptr.id, ptr.origPos});
  }
  ScrollBy(drag->lastPos, ptr.devicePos);
  drag->lastPos = ptr.devicePos;
  return true;
}

void UIScrollList::ScrollBy(Vec3 fromScreen, Vec3 toScreen) {
  const Camera* camera = UIManager::instance().CameraShowing(*this);
  const float scrollable = scrollableLength();
  if (!camera || scrollable <= 0) return;
  const auto from = Intersect(GuiRay::FromScreen(*camera, fromScreen));
  const auto to = Intersect(GuiRay::FromScreen(*camera, toScreen));
  if (!from || !to) return;
  // Both screen points are projected onto the list, so the content moves as far as the pointer
  // does, whatever the screen's scale.
  const Vec3 moved = to->local - from->local;
  // Dragging left or up advances the content: 30 units left with 60 scrollable adds 0.5.
  const float along = orientation == ORIENTATION::HORIZONTAL ? -moved.x : moved.y;
  SetScrollPosition(scrollPosition_ + along / scrollable);
}

void UIScrollList::FollowWheel() {
  const Vec2 notches = Input::mouseScrollDelta();
  // The hit test runs only in frames where the wheel has moved.
  if ((notches.x == 0 && notches.y == 0) || !UnderMouse()) return;
  const float scrollable = scrollableLength();
  if (scrollable <= 0) return;
  const bool horizontal = orientation == ORIENTATION::HORIZONTAL;
  // A horizontal list also follows an ordinary vertical wheel; scrolling down, a negative y,
  // advances either kind.
  const float along = (horizontal ? notches.x - notches.y : -notches.y) * wheelStep;
  SetScrollPosition(scrollPosition_ + along / scrollable);
}

// The list or one of its items is what a click at the mouse would hit (a dialog over
// the list keeps the wheel to itself).
bool UIScrollList::UnderMouse() const {
  const UIControl* hit = UIManager::instance().HitTest(Input::mousePosition()).control;
  if (hit == this) return true;
  const auto* item = dynamic_cast<const UIListItem*>(hit);
  return item && item->list() == this;
}

// Reports reach the list itself when the pointer went down on it and not on an item, for instance
// in the spacing between two.
void UIScrollList::HandleInput(const POINTER_INFO& ptr) { TrackDrag(ptr); }

}  // namespace platform
