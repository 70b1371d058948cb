/*
 * Builds the modal panel of a services view and runs it until it is closed. `Open` stores the look
 * and texts before `Build`, which lays everything out from them; the caller then fills the list
 * through `AddRow`, or calls `SetEmptyText` when there are no rows. Each frame `LateUpdate`
 * handles the keys and moves the scroll thumb. `Close` and `OnDestroy` meet in `MarkClosed`, which
 * keeps the count of open views right.
 */
#include "platform/local/services_view.h"

#include <algorithm>
#include <utility>

#include "platform/gameobject.h"
#include "platform/gui_modal_layer.h"
#include "platform/gui_overlay.h"
#include "platform/gui_packed_sprite.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform::local {
namespace {

using overlay::kFrontStep;
using overlay::Part;

constexpr float kEdge = 30;               // GUI units between the panel's edge and what it holds
constexpr float kTitleGap = 8;            // between the title and the line under it
constexpr float kScreenMargin = 20;       // GUI units kept clear beside a panel that had to shrink

PackedSprite* Face(const char* name, Transform* parent, Vec3 at, Vec2 size, Color colour) {
  auto* face = Part(name, parent, at)->AddComponent<PackedSprite>();
  face->SetSize(size.x, size.y);
  face->color = colour;
  return face;
}

}  // namespace

// When there is no camera, `closed` is dropped without being called, so the caller has to handle
// the null result itself.
ServicesView* ServicesView::Open(const std::string& title, const std::string& subtitle, std::function<void()> closed,
                                 const ServicesViewLook& look) {
  Camera* camera = overlay::TargetCamera();
  if (!camera) {
    Debug::LogWarning("services view: not shown (no GUI camera): " + title);
    return nullptr;
  }
  auto* view = overlay::Root("ServicesView", *camera, look.distance)->AddComponent<ServicesView>();
  view->look_ = look;
  view->title_ = title;
  view->subtitle_ = subtitle;
  view->closed_ = std::move(closed);
  view->Build(*camera);
  ++open_;
  overlay::NoteOpened();
  Debug::Log("services view: " + title);
  return view;
}

// Top to bottom: title, subtitle, the list, the Close button. A screen narrower than
// the panel (4:3) gets the whole panel smaller.
void ServicesView::Build(const Camera& camera) {
  const ServicesViewLook& l = look_;
  overlay::Shade("ServicesViewShade", &transform(), l.shade);
  Transform* box = &Face("ServicesViewPanel", &transform(), {0, 0, kFrontStep}, {l.width, l.height}, l.panel)->transform();
  const float screenWidth = 2 * camera.orthographicSize * camera.aspect();
  // Everything but the shade hangs on this box and shrinks with it. A view 1024 wide gives (1024 -
  // 40) / 1080, about 0.91; the cap of 1 keeps wide screens from enlarging the panel.
  box->SetLocalScale(Vec3::one() * std::min(1.0f, (screenWidth - 2 * kScreenMargin) / l.width));
  const float top = l.height / 2;
  const float inner = l.width - 2 * kEdge;
  const float titleY = top - kEdge - l.titleSize / 2;
  overlay::Label("ServicesViewTitle", box, {0, titleY, kFrontStep}, {inner, l.titleSize * 1.2f},
                 {l.titleSize, l.titleColour}, title_);
  const float subtitleY = titleY - l.titleSize / 2 - kTitleGap - l.subtitleSize / 2;
  overlay::Label("ServicesViewSubtitle", box, {0, subtitleY, kFrontStep}, {inner, l.subtitleSize * 1.2f},
                 {l.subtitleSize, l.subtitleColour}, subtitle_);
  const float buttonY = -top + kEdge + l.buttonHeight / 2;
  const float listTop = subtitleY - l.subtitleSize / 2 - kEdge / 2;
  const float listBottom = buttonY + l.buttonHeight / 2 + kEdge / 2;
  // The list gets the space left between subtitle and button, at most the look's height. By
  // default that runs from 223 down to -235, so 458 is used instead of 470.
  const float listHeight = std::min(l.listHeight, listTop - listBottom);
  list_ = Part("ServicesViewList", box, {0, (listTop + listBottom) / 2, kFrontStep})->AddComponent<UIScrollList>();
  list_->orientation = UIScrollList::ORIENTATION::VERTICAL;
  list_->itemSpacing = l.rowGap;
  list_->color = Color::clear();
  list_->SetViewableArea({l.listWidth, listHeight});
  BuildScrollBar(&list_->transform());
  UIButton* close = overlay::CaptionedButton("ServicesViewClose", box, {0, buttonY, kFrontStep},
                                             {l.buttonWidth, l.buttonHeight}, l.buttonColour,
                                             {l.captionSize, l.captionColour}, "Close");
  close->AddValueChangedDelegate(*this, [this](UIControl&) { Close(); });
  gameObject().AddComponent<UIModalLayer>()->firstFocus = close;
}

// The thumb's length shows how much of the list is in view; it hides when all of it is.
void ServicesView::BuildScrollBar(Transform* listObject) {
  // By default the thumb is centred at 496 and spans 492 to 500, clear of the centred rows, which
  // are 968 wide and end at 484.
  const float x = look_.listWidth / 2 - look_.scrollBarWidth / 2;
  auto* thumb = Face("ServicesViewScrollThumb", listObject, {x, 0, kFrontStep},
                     {look_.scrollBarWidth, list_->height}, look_.scrollColour);
  // Anchored at its top, the thumb can change length without its upper end moving, which
  // `PlaceScrollThumb` relies on.
  thumb->anchor = SpriteRoot::ANCHOR_METHOD::UPPER_CENTER;
  scrollThumb_ = thumb;
  PlaceScrollThumb();
}

// Rows leave the scroll bar a lane of its own on either side, so the list stays centred.
float ServicesView::rowWidth() const { return look_.listWidth - 4 * look_.scrollBarWidth; }

// The new row's height also sets the step for the whole list, so with mixed heights the last row
// added decides. The wheel moves half a step: 59 for a row of 108 and a gap of 10.
UIListItem& ServicesView::AddRow(float height, Color colour) {
  const std::string name = "ServicesViewRow" + std::to_string(list_->Count());
  auto* row = Part(name.c_str(), &list_->transform(), {0, 0, kFrontStep})
                  ->AddComponent<UIListItem>();
  row->SetSize(rowWidth(), height);
  row->color = colour;
  row->hitBoxEnabled = false;
  list_->AddItem(*row);
  rowStep_ = height + look_.rowGap;
  list_->wheelStep = rowStep_ / 2;
  PlaceScrollThumb();
  return *row;
}

// Call this after the rows have been added: it does nothing if there are any, and `AddRow` does
// not remove the label.
void ServicesView::SetEmptyText(std::string text) {
  if (list_->Count() > 0) return;
  overlay::Label("ServicesViewEmpty", &list_->transform(), {0, 0, kFrontStep}, {rowWidth(), look_.rowTitleSize * 1.2f},
                 {look_.rowTitleSize, look_.dimColour}, std::move(text));
}

// The view is marked closed before `closed_` runs, so the callback no longer finds it counted in
// `Showing()` and a nested `Close` returns at once. `std::exchange` empties the member first, so
// the callback cannot run twice.
void ServicesView::Close() {
  if (closedOnce_) return;
  Debug::Log("services view: " + title_ + " closed");
  MarkClosed();
  Destroy(&gameObject());
  if (closed_) std::exchange(closed_, nullptr)();
}

// The object lives on until the frame ends, hence the guard. The thumb is placed every frame
// because dragging and the wheel move the list without passing through this class.
void ServicesView::LateUpdate() {
  if (closedOnce_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) return Close();
  ScrollByKeys();
  PlaceScrollThumb();
}

// An arrow moves the list by a row; the manager's arrows find no other button to focus.
void ServicesView::ScrollByKeys() {
  const int rows = (Input::GetKeyDown(KeyCode::DownArrow) ? 1 : 0) - (Input::GetKeyDown(KeyCode::UpArrow) ? 1 : 0);
  // The scroll position is a fraction of this hidden length, so a step is divided by it: 118 units
  // over 590 hidden ones move it by 0.2. The check below also prevents a division by zero.
  const float scrollable = list_->contentLength() - list_->height;
  if (rows == 0 || scrollable <= 0) return;
  list_->SetScrollPosition(list_->ScrollPosition() + static_cast<float>(rows) * rowStep_ / scrollable);
}

void ServicesView::PlaceScrollThumb() {
  SpriteRoot* thumb = scrollThumb_.get();
  const float content = list_->contentLength();
  const float window = list_->height;
  thumb->Hide(content <= window);
  if (content <= window) return;
  // The thumb is to the window as the window is to the content: 458 over 916 gives 229. Its top
  // then travels from 229 at position 0 to 0 at position 1, where its lower end meets the window's
  // bottom at -229.
  const float length = window * window / content;
  thumb->height = length;
  Vec3 at = thumb->transform().localPosition();
  at.y = window / 2 - list_->ScrollPosition() * (window - length);
  thumb->transform().SetLocalPosition(at);
}

// After `Close` this changes nothing; it counts out a view destroyed without it.
void ServicesView::OnDestroy() { MarkClosed(); }

// Balances the `++open_` and `NoteOpened` in `Open` exactly once. With two views up, counting one
// of them out twice would make `Showing()` false while the other is still there.
void ServicesView::MarkClosed() {
  if (closedOnce_) return;
  closedOnce_ = true;
  --open_;
  overlay::NoteAnswered();
}

}  // namespace platform::local
