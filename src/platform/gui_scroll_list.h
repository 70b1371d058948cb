// Scrolling lists of the sprite GUI toolkit.
//
// A `UIScrollList` lines up its items (`UIListItem`, buttons that know their list)
// one after the other along its orientation, from the left edge (horizontal) or the
// top edge (vertical) of its viewable area, `itemSpacing` GUI units apart; each item
// takes its own width (or height) before scaling, so items that pop in and out by
// scale do not push their neighbours. The list is the viewable area: its rectangle,
// which also clips its items for pointers (and for drawing).
//
// The scroll position runs from 0 (first item at the start edge) to 1 (last item at
// the end edge); a list shorter than its area does not scroll. The position changes
// by `SetScrollPosition`, by `ScrollToItem` (eased over a duration of unscaled time
// counted from the next frame, so menus still move while the game is paused; the item
// is brought as near to the middle of the area as the ends allow; springy easings may
// overshoot the ends on the way), by the mouse wheel while the pointer is over the list
// or one of its items (`wheelStep` GUI units a notch; turning it up or left goes
// towards the first item) and by dragging: a pointer that moves past
// the drag threshold on the list or on one of its items drags the content, and that
// item then neither stays active nor clicks. The items belong to the list's object.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/easing.h"
#include "platform/gui_button.h"

namespace platform {

class UIScrollList;

class UIListItem : public UIButton {
 public:
  UIScrollList* list() const { return list_.get(); }
  int index() const { return index_; }
  bool IsSelected() const;

 protected:
  void HandleInput(const POINTER_INFO& ptr) override;

 private:
  friend class UIScrollList;
  Ref<UIScrollList> list_;
  int index_ = -1;
};

class UIScrollList : public UIControl {
 public:
  enum class ORIENTATION { HORIZONTAL, VERTICAL };

  ORIENTATION orientation = ORIENTATION::HORIZONTAL;
  float itemSpacing = 0;  // GUI units between neighbouring items
  float wheelStep = 60;   // GUI units the content moves per notch of the mouse wheel

  Vec2 viewableArea() const { return {width, height}; }
  void SetViewableArea(Vec2 size);

  // Makes the item the list's last, as a child of the list's object.
  void AddItem(UIListItem& item);
  // Takes the item out; it is destroyed, or kept as a parentless object.
  void RemoveItem(int index, bool destroy);
  int Count() const { return static_cast<int>(LiveItems().size()); }
  UIListItem* GetItem(int index) const;

  // -1 selects nothing.
  void SetSelectedItem(int index);
  int selectedIndex() const { return selected_; }
  UIListItem* SelectedItem() const { return GetItem(selected_); }

  float ScrollPosition() const { return scrollPosition_; }
  // Clamped to 0..1; stops a scroll in progress.
  void SetScrollPosition(float position);
  void ScrollToItem(int index, float seconds, EaseType easing);
  bool IsScrolling() const { return scroll_.running; }
  // Lays the items out again (after their sizes or the spacing changed).
  void PositionItems();
  // Length of all items and the gaps between them, GUI units.
  float contentLength() const;

  bool ClipsChildren() const override { return true; }
  // Follows a report on the list or one of its items; true when it is part of a drag
  // of the content, which the item then leaves alone.
  bool TrackDrag(const POINTER_INFO& ptr);

 protected:
  void HandleInput(const POINTER_INFO& ptr) override;
  void Update() override;

 private:
  struct Scroll {
    float from = 0;
    float to = 0;
    double elapsed = 0;  // seconds
    float seconds = 0;
    std::int64_t startFrame = 0;  // counting starts in the frame after
    EaseType easing = EaseType::Linear;
    bool running = false;
  };

  std::vector<UIListItem*> LiveItems() const;
  float Extent(const SpriteRoot& sprite) const;
  float viewLength() const;
  float scrollableLength() const;
  float PositionFor(int index) const;
  void ApplyScroll(float position);
  void ScrollBy(Vec3 fromScreen, Vec3 toScreen);
  void FollowWheel();
  bool UnderMouse() const;

  std::vector<Ref<UIListItem>> items_;
  int selected_ = -1;
  float scrollPosition_ = 0;
  Scroll scroll_;
  // Pointers dragging the content. Each one's entry ends with its release or its next
  // press, so a pointer whose release never came cannot disturb a later drag.
  struct DragPointer {
    int id;
    Vec3 lastPos;  // screen pixels
  };
  std::vector<DragPointer> drags_;
};

}  // namespace platform
