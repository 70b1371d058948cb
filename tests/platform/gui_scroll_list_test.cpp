// Scrolling lists: layout, eased scrolling to an item, the ends, dragging the content
// the mouse wheel and clipping of items scrolled out of view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_test_scene.h"

using namespace platform;

namespace {

// Checks where a scroll list puts its items and how its position, a fraction from 0 to 1, moves by
// code, drag and wheel. The constructor makes a 300 by 100 list centred on the origin, Fill adds
// items to it, and X and Y read their middles back. A position p shifts the content by p times
// what overflows the area: with ten items 100 wide, an item's x is its middle in the content minus
// 150 minus 700p. Pointer input goes through the scene's mouse, one frame a call.
class GuiScrollListTest : public GuiTest {
 protected:
  GuiScrollListTest() { list = Make<UIScrollList>("ListCar", {}, 300, 100); }

  // Items of the given widths (80 high), added in order.
  void Fill(const std::vector<float>& widths) {
    for (float w : widths) {
      UIListItem* item = Make<UIListItem>("Car" + std::to_string(list->Count()), {}, w, 80);
      list->AddItem(*item);
    }
  }
  float X(int index) const { return list->GetItem(index)->transform().localPosition().x; }
  float Y(int index) const { return list->GetItem(index)->transform().localPosition().y; }

  UIScrollList* list = nullptr;
};

const std::vector<float> kTenCars(10, 100);  // 1000 units of content, 700 of them scroll

TEST_F(GuiScrollListTest, LaysItemsOutFromTheStartEdgeWithTheirSpacing) {
  list->SetViewableArea({200, 100});
  list->itemSpacing = 10;
  Fill({100, 50, 100});
  EXPECT_FLOAT_EQ(list->contentLength(), 270);
  EXPECT_FLOAT_EQ(X(0), -50);
  // The left edge is at -100. Item 1 starts 110 further on, past item 0 and one gap, and its
  // middle is 25 more, at 35.
  EXPECT_FLOAT_EQ(X(1), 35);
  EXPECT_FLOAT_EQ(X(2), 120);
  EXPECT_EQ(list->GetItem(2)->index(), 2);

  list->SetScrollPosition(1);
  // 270 units of content in 200 leave 70 to scroll, so the items move 70 to the left.
  EXPECT_FLOAT_EQ(X(0), -120);
  EXPECT_FLOAT_EQ(X(2), 50);

  // Scaling an item for a pop does not move its neighbours.
  list->GetItem(1)->transform().SetLocalScale({1.3f, 1.3f, 1});
  list->PositionItems();
  EXPECT_FLOAT_EQ(X(2), 50);
}

TEST_F(GuiScrollListTest, AVerticalListRunsDownFromTheTop) {
  list->orientation = UIScrollList::ORIENTATION::VERTICAL;
  list->itemSpacing = 10;
  Fill({100, 100});
  EXPECT_FLOAT_EQ(Y(0), 10);   // top edge 50, item 80 high
  // One item height and one gap below the first: 10 - 80 - 10.
  EXPECT_FLOAT_EQ(Y(1), -80);
  EXPECT_FLOAT_EQ(X(1), 0);
}

TEST_F(GuiScrollListTest, ScrollToItemEasesThereOverItsDurationAndCentresTheItem) {
  Fill(kTenCars);
  list->ScrollToItem(5, 0.5f, EaseType::EaseInQuad);
  const float target = 400.0f / 700.0f;  // item 5's middle at 550, minus half the area
  // Half of the 0.5 s passes, and the quadratic ease turns 0.5 into 0.25 of the way.
  Step(15);
  EXPECT_NEAR(list->ScrollPosition(), target * 0.25f, 1e-4);
  EXPECT_TRUE(list->IsScrolling());
  Step(14);
  EXPECT_LT(list->ScrollPosition(), target);
  Step();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), target);
  EXPECT_FALSE(list->IsScrolling());
  EXPECT_NEAR(X(5), 0, 1e-3);
}

TEST_F(GuiScrollListTest, ScrollingStopsAtTheEnds) {
  Fill(kTenCars);
  struct Case {
    int item;
    float position;
  };
  // The position that centres an item is clamped: item 0 would need (50 - 150) / 700, below 0, and
  // item 9 (950 - 150) / 700, above 1. A duration of 0 moves the list at once, so no Step is
  // needed.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{8, 1}, Case{9, 1}, Case{2, 100.0f / 700}}) {
    list->ScrollToItem(c.item, 0, EaseType::Linear);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), c.position) << "item " << c.item;
  }
  list->ScrollToItem(9, 0, EaseType::Linear);
  EXPECT_FLOAT_EQ(X(9), 100) << "the last item ends at the area's right edge";
  list->SetScrollPosition(1.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 1);
  list->SetScrollPosition(-0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
  list->ScrollToItem(10, 1, EaseType::Linear);
  EXPECT_TRUE(log.Contains("Scroll list ListCar has no item 10"));
}

TEST_F(GuiScrollListTest, AListShorterThanItsAreaDoesNotScroll) {
  Fill({100, 100});
  list->ScrollToItem(1, 0.2f, EaseType::Spring);
  Step(20);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
  // 200 units of content in 300 stay at the left edge: -150 + 100 + 50.
  EXPECT_FLOAT_EQ(X(1), 0);
}

TEST_F(GuiScrollListTest, DraggingAnItemScrollsTheContentAndDoesNotClickIt) {
  Fill(kTenCars);
  int clicks = 0;
  list->GetItem(1)->AddValueChangedDelegate([&](UIControl&) { ++clicks; });
  MouseDown({0, 0, 0});  // item 1
  // Three units are too few to count as a drag, so the item stays pressed.
  MouseDrag({-3, 0, 0});
  EXPECT_EQ(list->GetItem(1)->controlState(), UIButton::CONTROL_STATE::ACTIVE);
  MouseDrag({-140, 0, 0});
  EXPECT_EQ(list->GetItem(1)->controlState(), UIButton::CONTROL_STATE::NORMAL);
  EXPECT_NEAR(X(1), -140, 1e-2) << "the content follows the pointer from where it went down";
  MouseDrag({-100, 0, 0});
  // The content followed the pointer, so item 1 is still under it at the release; no click comes
  // because the press had become a drag.
  MouseUp({-100, 0, 0});
  EXPECT_NEAR(list->ScrollPosition(), 100.0f / 700, 1e-4);
  EXPECT_EQ(clicks, 0);

  Click({-100, 0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiScrollListTest, ADragWhoseReleaseWasLostDoesNotDisturbTheNextOne) {
  Fill(kTenCars);
  MouseDown({0, 0, 0});
  MouseDrag({-100, 0, 0});
  GameObject& dragged = list->GetItem(1)->gameObject();
  dragged.SetActive(false);
  MouseUp({-100, 0, 0});  // the item is gone: nobody hears of this release
  dragged.SetActive(true);
  MouseDown({0, 0, 0});
  MouseDrag({-50, 0, 0});
  // The first drag left 100 units scrolled and this one adds 50. Measured from the first press,
  // the pointer at -50 would give 50 / 700 instead.
  EXPECT_NEAR(list->ScrollPosition(), 150.0f / 700, 1e-4);
}

TEST_F(GuiScrollListTest, DraggingPastTheEndStopsThere) {
  Fill(kTenCars);
  MouseDown({100, 0, 0});
  MouseDrag({400, 0, 0});
  MouseUp({400, 0, 0});
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
}

TEST_F(GuiScrollListTest, TheWheelScrollsTheListUnderThePointerOnly) {
  Fill(kTenCars);  // 700 units scroll; a notch is 60 of them
  struct Case {
    const char* what;
    UIScrollList::ORIENTATION orientation;
    Vec3 pointer;   // GUI units
    Vec2 notches;   // this frame's turns
    float expected;  // scroll position after, from 0.5
  };
  using O = UIScrollList::ORIENTATION;
  const Case cases[] = {
      {"down over an item goes on towards the last", O::HORIZONTAL, {0, 0, 0}, {0, -2}, 0.5f + 120.0f / 700},
      {"up over the list's empty strip goes back", O::HORIZONTAL, {0, 45, 0}, {0, 1}, 0.5f - 60.0f / 700},
      {"right on a tilting wheel goes on", O::HORIZONTAL, {0, 0, 0}, {1, 0}, 0.5f + 60.0f / 700},
      {"down over a vertical list goes on", O::VERTICAL, {0, 0, 0}, {0, -1}, 0.5f + 60.0f / 700},
      {"sideways over a vertical list does nothing", O::VERTICAL, {0, 0, 0}, {1, 0}, 0.5f},
      {"beside the list nothing moves", O::HORIZONTAL, {0, 200, 0}, {0, -3}, 0.5f},
      {"past the end it stops there", O::HORIZONTAL, {0, 0, 0}, {0, -40}, 1},
  };
  for (const Case& c : cases) {
    list->orientation = c.orientation;
    // The area turns with the list and the items become square, so both orientations have 1000
    // units of content in 300 and the same 700 to scroll.
    list->SetViewableArea(c.orientation == O::HORIZONTAL ? Vec2{300, 100} : Vec2{100, 300});
    for (int i = 0; i < list->Count(); ++i) list->GetItem(i)->SetSize(100, 100);
    // Starting halfway leaves 350 units of room in either direction.
    list->SetScrollPosition(0.5f);
    input.SetMousePosition(Screen(c.pointer));
    input.ScrollWheel(c.notches);
    Step();
    EXPECT_NEAR(list->ScrollPosition(), c.expected, 1e-4) << c.what;
    Step();
    EXPECT_NEAR(list->ScrollPosition(), c.expected, 1e-4) << c.what << ": the turns count once";
  }
}

TEST_F(GuiScrollListTest, ItemsScrolledOutOfTheAreaCannotBeHit) {
  Fill(kTenCars);
  const auto hitAt = [&](Vec3 gui) { return manager().HitTest({Screen(gui).x, Screen(gui).y, 0}).control; };
  // Item 1 covers x from -50 to 50; item 3 covers 150 to 250, beyond the area's edge at 150.
  EXPECT_EQ(hitAt({0, 0, 0}), list->GetItem(1));
  EXPECT_EQ(hitAt({200, 0, 0}), nullptr) << "item 3 lies outside the area";
  EXPECT_EQ(hitAt({0, 45, 0}), list) << "inside the area, above the items";
}

TEST_F(GuiScrollListTest, RemovingAnItemClosesTheGapAndKeepsTheSelection) {
  Fill({100, 100, 100});
  list->SetSelectedItem(2);
  UIListItem* last = list->GetItem(2);
  list->RemoveItem(0, true);
  EXPECT_EQ(list->Count(), 2);
  // The selection follows the item and not the index: what was item 2 is now item 1.
  EXPECT_EQ(list->SelectedItem(), last);
  EXPECT_TRUE(last->IsSelected());
  EXPECT_FLOAT_EQ(X(1), 0);
}

}  // namespace
