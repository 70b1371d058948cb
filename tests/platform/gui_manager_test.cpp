// The GUI manager: which control a pointer hits, the reports it sends and to whom,
// touches, and the script pointers of the headless runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_test_scene.h"

using namespace platform;

namespace {

using STATE = UIButton::CONTROL_STATE;
using Reports = std::vector<std::string>;

// Keeps two records of the same traffic: reports listens to the manager and sees pointers over no
// control as well, while received holds only what reaches the Play button.
class GuiManagerTest : public GuiTest {
 protected:
  GuiManagerTest() : reports(manager()) {
    button = Make<UIButton>("Play", {0, 0, 0}, 200, 100);
    button->AddInputDelegate([this](const POINTER_INFO& ptr) { received.push_back(GuiReportLog::Describe(ptr)); });
  }
  // Takes a position in GUI units, converts it to a screen point and returns the control hit
  // there, or null.
  UIControl* HitAt(Vec3 gui) const { return manager().HitTest({Screen(gui).x, Screen(gui).y, 0}).control; }

  GuiReportLog reports;
  Reports received;  // what the button's input delegate got
  UIButton* button = nullptr;
};

TEST_F(GuiManagerTest, ReportsAPressedPointerToItsControlUntilItIsLetGo) {
  MouseDown({0, 0, 0});
  MouseDrag({20, 0, 0});
  // 300 is off the button. The pointer stays bound to Play after leaving it, so MOVE_OFF comes
  // once, later moves are still drags of Play, and the release is a RELEASE_OFF.
  MouseDrag({300, 0, 0});
  MouseDrag({320, 0, 0});
  MouseUp({320, 0, 0});
  const Reports expected{"PRESS Play", "DRAG Play", "MOVE_OFF Play", "DRAG Play", "RELEASE_OFF Play"};
  EXPECT_EQ(reports.entries, expected);
  EXPECT_EQ(received, expected);
}

TEST_F(GuiManagerTest, LettingGoOverTheControlIsATapUnlessThePointerTravelled) {
  struct Case {
    float travel;  // GUI units between press and release
    const char* expected;
  };
  // A travel of 60 is still over the button, so the release is a plain RELEASE and not
  // RELEASE_OFF; only the distance stops it from being a tap. The limit lies somewhere between 5
  // and 60 units.
  for (const Case& c : {Case{0, "TAP Play"}, Case{5, "TAP Play"}, Case{60, "RELEASE Play"}}) {
    reports.entries.clear();
    MouseDown({0, 0, 0});
    MouseDrag({c.travel, 0, 0});
    MouseUp({c.travel, 0, 0});
    EXPECT_EQ(reports.entries.back(), c.expected) << "travel " << c.travel;
  }
}

TEST_F(GuiManagerTest, PointersOverNoControlStillReachTheListeners) {
  MouseDown({500, 300, 0});
  EXPECT_FALSE(manager().DidAnyPointerHitUI());
  MouseUp({500, 300, 0});
  // A dash stands for no control in the log's text.
  EXPECT_EQ(reports.entries, (Reports{"PRESS -", "RELEASE -"}));
  EXPECT_TRUE(received.empty());

  MouseDown({0, 0, 0});
  EXPECT_TRUE(manager().DidAnyPointerHitUI());
  MouseUp({0, 0, 0});
  Step();
  // The mouse still rests over Play, so hovering without a press does not count as hitting the UI.
  EXPECT_FALSE(manager().DidAnyPointerHitUI());
}

TEST_F(GuiManagerTest, AHoveringMouseReportsMoveAndMoveOff) {
  Step();  // the mouse is seen where it rests
  MouseTo({300, 0, 0}, false);
  MouseTo({0, 0, 0}, false);
  MouseTo({300, 0, 0}, false);
  // Three moves give four reports: leaving Play sends MOVE_OFF to it and then MOVE for the empty
  // spot.
  EXPECT_EQ(reports.entries, (Reports{"MOVE -", "MOVE Play", "MOVE_OFF Play", "MOVE -"}));
}

TEST_F(GuiManagerTest, HitsTheNearestControlThatPointersCanReach) {
  UIButton* behind = Make<UIButton>("Behind", {300, 0, 10}, 100, 100);
  UIButton* front = Make<UIButton>("Front", {300, 0, 0}, 100, 100);
  EXPECT_EQ(HitAt({300, 0, 0}), front);
  // The two switches differ: inputEnabled leaves the control in the hit test, where it blocks what
  // lies behind, while hitBoxEnabled takes it out and lets the pointer through.
  front->inputEnabled = false;
  EXPECT_EQ(HitAt({300, 0, 0}), front) << "a control that ignores input still covers";
  front->hitBoxEnabled = false;
  EXPECT_EQ(HitAt({300, 0, 0}), behind);
  behind->transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(HitAt({300, 0, 0}), nullptr) << "scaled to nothing";
  behind->transform().SetLocalScale({1, 1, 1});
  behind->gameObject().SetLayer(LayerMask::Default);
  EXPECT_EQ(HitAt({300, 0, 0}), nullptr) << "a layer no GUI camera shows";
  button->gameObject().SetActive(false);
  EXPECT_EQ(HitAt({0, 0, 0}), nullptr);
}

TEST_F(GuiManagerTest, AChildBeatsItsParentAtTheSameDepthAndAnchorsPlaceTheRectangle) {
  UIButton* child = Make<UIButton>("Child", {50, 0, 0}, 40, 40, &button->transform());
  child->anchor = SpriteRoot::ANCHOR_METHOD::UPPER_LEFT;  // spans x 50..90, y -40..0
  EXPECT_EQ(HitAt({70, -20, 0}), child);
  // Enabling again changes the registration order, which proves that the child wins because of its
  // place in the hierarchy and not because it was registered last.
  button->SetEnabled(false);
  button->SetEnabled(true);  // now registered after its child
  EXPECT_EQ(HitAt({70, -20, 0}), child);
  EXPECT_EQ(HitAt({70, 20, 0}), button);
  // x 45 is left of the child's edge at 50, so the parent is hit.
  EXPECT_EQ(HitAt({45, -20, 0}), button);
}

TEST_F(GuiManagerTest, TheGuiCameraWithTheHighestDepthIsAskedFirst) {
  GameObject* object = GameObject::Create("OverlayCamera");
  // The overlay looks at a region 1000 units to the side, so the same screen point falls on Play
  // through the first camera and on Close through this one.
  object->transform().SetPosition({1000, 0, -100});
  Camera* overlay = object->AddComponent<Camera>();
  overlay->orthographic = true;
  overlay->orthographicSize = 384;
  overlay->depth = 5;
  overlay->cullingMask = 1u << LayerMask::GUI;
  manager().AddCamera(*overlay);
  UIButton* close = Make<UIButton>("Close", {1000, 0, 0}, 200, 100);

  EXPECT_EQ(HitAt({0, 0, 0}), close);
  // Depth decides the order of hit tests only; inputCamera does not follow it.
  EXPECT_EQ(manager().inputCamera(), camera) << "the first camera added";
  overlay->SetEnabled(false);
  EXPECT_EQ(HitAt({0, 0, 0}), button);
}

TEST_F(GuiManagerTest, EachFingerIsItsOwnPointer) {
  UIButton* brake = Make<UIButton>("Brake", {-400, 0, 0}, 200, 100);
  // The finger ids are neither 0 nor consecutive, so code that used them as indices would fail.
  // Lifting 7 must leave the press of 3 alone.
  input.TouchDown(3, Screen({0, 0, 0}));
  input.TouchDown(7, Screen({-400, 0, 0}));
  Step();
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  EXPECT_EQ(brake->controlState(), STATE::ACTIVE);
  input.TouchUp(7);
  Step();
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  EXPECT_EQ(brake->controlState(), STATE::NORMAL);
  EXPECT_EQ(reports.entries, (Reports{"PRESS Play", "PRESS Brake", "TAP Brake"}));
}

TEST_F(GuiManagerTest, ATouchThatBeginsAndEndsBetweenTwoFramesStillTaps) {
  input.TouchDown(0, Screen({0, 0, 0}));
  // Both ends of the touch are queued before a single frame runs, so that frame has to deliver the
  // press and the release in order.
  input.TouchUp(0);
  Step();
  EXPECT_EQ(reports.entries, (Reports{"PRESS Play", "TAP Play"}));
}

TEST_F(GuiManagerTest, ScriptPointersPressAndReleaseNamedControlsThroughThePointerPath) {
  std::vector<int> ids;
  manager().AddPointerListener([&](const POINTER_INFO& ptr) {
    if (ptr.isTouch) ids.push_back(ptr.id);
  });
  EXPECT_EQ(manager().FindControl("Play"), button);
  ASSERT_TRUE(manager().PressControl("Play"));
  EXPECT_EQ(button->controlState(), STATE::NORMAL) << "pressed in the next input phase";
  // The script pointer is held for three frames, yet received below shows one PRESS.
  Step(3);
  EXPECT_EQ(button->controlState(), STATE::ACTIVE);
  ASSERT_TRUE(manager().ReleaseControl("Play"));
  Step();
  EXPECT_EQ(button->controlState(), STATE::NORMAL);
  EXPECT_EQ(received, (Reports{"PRESS Play", "TAP Play"}));
  ASSERT_FALSE(ids.empty());
  // Script pointers are reported as touches, with ids below the mouse's so that the two cannot be
  // confused.
  EXPECT_LT(ids.front(), POINTER_INFO::kMouseId);

  received.clear();
  ASSERT_TRUE(manager().TapControl("Play"));
  Step(2);
  const Vec2 centre = Screen({0, 0, 0});
  // Unlike TapControl this takes a screen point and no name, and presses whatever is hit there.
  manager().TapScreenPoint(centre);
  Step(2);
  EXPECT_EQ(received, (Reports{"PRESS Play", "TAP Play", "PRESS Play", "TAP Play"}));
}

TEST_F(GuiManagerTest, ScriptPointersRefuseControlsAPlayerCouldNotPress) {
  // The smaller z puts Cover in front of Play, and it is large enough to hide it.
  Make<UIButton>("Cover", {0, 0, -1}, 400, 400);
  EXPECT_FALSE(manager().PressControl("Play"));
  EXPECT_TRUE(log.Contains("GUI control Play cannot be reached by a pointer"));
  EXPECT_FALSE(manager().PressControl("Nothing"));
  EXPECT_TRUE(log.Contains("No GUI control named Nothing"));
  // With no press accepted there is nothing to release, so this fails as well. The frames that
  // follow show that the refused calls left nothing queued.
  EXPECT_FALSE(manager().ReleaseControl("Play"));
  Step(2);
  EXPECT_TRUE(received.empty());
}

}  // namespace
