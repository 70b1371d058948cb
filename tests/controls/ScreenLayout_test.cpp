// Screen layout: the GUI camera's rescale on narrow screens, the nine anchor points,
// hide positions beyond the screen, and sliding elements out and back by name.
#include <gtest/gtest.h>

#include <string>

#include "controls/GuiCameraRescale.h"
#include "controls/GuiHideController.h"
#include "controls/GuiScreenReposition.h"
#include "platform/gui.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/GuiCamera.h"
#include "support/EngineFixture.h"

using namespace platform;
using Point = GuiScreenReposition::eRelativePoint;
using Direction = GuiScreenReposition::eHideDirection;
using HideType = GuiHideController::eHideType;

namespace {

constexpr float kHalfHeight = 384;              // 1280 x 720 keeps the designed view
// Half the view's width at 16:9, about 682.67 units; the expected places below are worked out from
// this and the half height.
constexpr float kHalfWidth = 384.0f * 1280 / 720;

// Counts the calls of its one operation, "Done".
class DoneCounter : public Behaviour {
 public:
  // Exposed by name, because the hide controller is given its callback as a string.
  DoneCounter() { Expose("Done", [this] { ++calls; }); }
  int calls = 0;
};

class ScreenLayoutTest : public EngineTest {
 protected:
  // A 100 x 40 sprite pinned to `point`; built in one scope, as scenes are.
  GuiScreenReposition& Pinned(Point point, Vec3 offset = Vec3::zero(), const char* name = "Element") {
    // Anchor and offset are set while the scope is open, and tests read the finished place right
    // after this call, with no Step between.
    ConstructionScope scope;
    if (!camera) camera = BuildGuiCamera();
    GameObject* object = GameObject::Create(name);
    object->SetLayer(LayerMask::GUI);
    // Half of this, 50 by 20, is the inset seen in the expected positions.
    object->AddComponent<PackedSprite>()->SetSize(100, 40);
    auto* pin = object->AddComponent<GuiScreenReposition>();
    pin->relativePoint = point;
    pin->screenRelativePosition = offset;
    return *pin;
  }
  // Adds a hide controller to a pinned element. Call Step() once before asking it to hide, since
  // requests before the first frame are refused.
  GuiHideController& Sliding(Point point, Direction direction, HideType type, const char* name = "Element") {
    GuiScreenReposition& pin = Pinned(point, Vec3::zero(), name);
    auto* slide = pin.gameObject().AddComponent<GuiHideController>();
    slide->hideDirection = direction;
    slide->hideType = type;
    return *slide;
  }
  Camera* camera = nullptr;
};

TEST_F(ScreenLayoutTest, OnlyScreensNarrowerThanThreeToTwoWidenTheGuiCamera) {
  struct Case {
    int width, height;
    float halfHeight;
  };
  // The view stays at least 1152 units wide: at a half height of 384, 1024x768 would show only
  // 1024, so the half height grows to 576 / (4/3) = 432. 1152x768 is exactly 3:2 and stays at 384.
  for (const Case& c : {Case{1280, 720, 384}, Case{2560, 1080, 384}, Case{1024, 768, 432}, Case{1152, 768, 384}}) {
    engine.DestroyAllObjects(true);
    engine.SetScreenSize(c.width, c.height);
    Camera* gui = BuildGuiCamera();
    ASSERT_NE(GuiCameraRescale::Instance(), nullptr);
    // True for wide screens too: the flag says that the rescale has run, not that it changed the
    // size.
    EXPECT_TRUE(GuiCameraRescale::Instance()->isRescaled);
    EXPECT_FLOAT_EQ(gui->orthographicSize, c.halfHeight) << c.width << "x" << c.height;
    EXPECT_NEAR(2 * gui->orthographicSize * gui->aspect(), std::max(1152.0f, 768.0f * c.width / c.height), 0.01f);
  }
}

TEST_F(ScreenLayoutTest, EachAnchorPutsTheElementsEdgeOnItsScreenPoint) {
  // The element's centre is its half size inside the anchored edges, then shifted by the offset.
  struct Case {
    Point point;
    float sideX, sideY;  // -1 left / bottom, 0 middle, +1 right / top
  };
  const Case cases[] = {{Point::CENTER, 0, 0},      {Point::TOP_LEFT, -1, 1},      {Point::TOP_MIDDLE, 0, 1},
                        {Point::TOP_RIGHT, 1, 1},   {Point::MIDDLE_RIGHT, 1, 0},   {Point::BOTTOM_RIGHT, 1, -1},
                        {Point::BOTTOM_MIDDLE, 0, -1}, {Point::BOTTOM_LEFT, -1, -1}, {Point::MIDDLE_LEFT, -1, 0}};
  const Vec3 offset{7, -3, 2};
  for (const Case& c : cases) {
    GuiScreenReposition& pin = Pinned(c.point, offset);
    const Vec3 at = pin.transform().position();
    // For the top left, x is 7 - (682.67 - 50) = -625.67 and y is -3 + (384 - 20) = 361.
    EXPECT_FLOAT_EQ(at.x, offset.x + c.sideX * (kHalfWidth - 50)) << static_cast<int>(c.point);
    EXPECT_FLOAT_EQ(at.y, offset.y + c.sideY * (kHalfHeight - 20)) << static_cast<int>(c.point);
    EXPECT_FLOAT_EQ(at.z, 2);
    Destroy(&pin.gameObject());
  }
}

TEST_F(ScreenLayoutTest, RepositioningAgainAddsTheDepthOffsetAgainAndKeepsTheMeasure) {
  GuiScreenReposition& pin = Pinned(Point::TOP_RIGHT, {0, 0, 1.5f});
  pin.Reposition();
  // Building placed the element once, at depth 1.5; the second placement adds to the depth it has,
  // 1.5 + 1.5 = 3, while the measured half size stays 50 by 20.
  EXPECT_FLOAT_EQ(pin.transform().position().z, 3);
  EXPECT_FLOAT_EQ(pin.textureOffsetX, 50);
  EXPECT_FLOAT_EQ(pin.textureOffsetY, 20);
}

TEST_F(ScreenLayoutTest, HidePositionsLieJustBeyondTheScreenInTheirDirection) {
  GuiScreenReposition& pin = Pinned(Point::TOP_RIGHT);
  const Vec3 p = pin.transform().position();
  // A hidden element clears the edge by its half size and one unit more: 384 + 20 + 1 = 405 at the
  // top.
  const float left = -kHalfWidth - 51, right = kHalfWidth + 51, top = kHalfHeight + 21, bottom = -kHalfHeight - 21;
  struct Case {
    Direction direction;
    Vec3 expected;
  };
  // The closest corner and side are judged from the element's own place, (632.67, 364): x is the
  // larger, so the side is the right. NONE gives the origin, not the present place.
  const Case cases[] = {{Direction::LEFT, {left, p.y, 0}},         {Direction::TOP_LEFT, {left, top, 0}},
                        {Direction::TOP, {p.x, top, 0}},           {Direction::TOP_RIGHT, {right, top, 0}},
                        {Direction::RIGHT, {right, p.y, 0}},       {Direction::BOTTOM_RIGHT, {right, bottom, 0}},
                        {Direction::BOTTOM, {p.x, bottom, 0}},     {Direction::BOTTOM_LEFT, {left, bottom, 0}},
                        {Direction::CLOSEST_CORNER, {right, top, 0}}, {Direction::CLOSEST_RECTSIDE, {right, p.y, 0}},
                        {Direction::NONE, Vec3::zero()}};
  for (const Case& c : cases) {
    const Vec3 hidden = pin.GetHidePosition(c.direction);
    EXPECT_NEAR(hidden.x, c.expected.x, 1e-3f) << static_cast<int>(c.direction);
    EXPECT_NEAR(hidden.y, c.expected.y, 1e-3f) << static_cast<int>(c.direction);
  }
}

TEST_F(ScreenLayoutTest, TheClosestSideOnTheDiagonalIsLeftOrRight) {
  GuiScreenReposition& pin = Pinned(Point::CENTER);
  // The larger of |x| and |y| picks the side; at 100 and 100 the tie goes to x, whose sign says
  // left or right.
  EXPECT_EQ(pin.GetClosestRectSide({-100, 100, 0}), Direction::LEFT);
  EXPECT_EQ(pin.GetClosestRectSide({100, -100, 0}), Direction::RIGHT);
  EXPECT_EQ(pin.GetClosestRectSide({10, -100, 0}), Direction::BOTTOM);
  // A y of zero counts as the lower half.
  EXPECT_EQ(pin.GetClosestCorner({-1, 0, 0}), Direction::BOTTOM_LEFT);
  EXPECT_EQ(pin.GetClosestCorner({1, 1, 0}), Direction::TOP_RIGHT);
}

TEST_F(ScreenLayoutTest, AnElementNotPinnedHidesAwayFromTheCentreWhateverTheDirection) {
  GuiScreenReposition& pin = Pinned(Point::CENTER);
  pin.isRelativeToScreen = false;
  pin.transform().SetPosition({-30, 10, 4});
  // Half the screen is added to each coordinate, away from the centre: -30 - 682.67 = -712.67 and
  // 10 + 384 = 394. Asking for TOP still moves x.
  const Vec3 hidden = pin.GetHidePosition(Direction::TOP);
  EXPECT_NEAR(hidden.x, -(kHalfWidth + 30), 1e-3f);
  EXPECT_NEAR(hidden.y, kHalfHeight + 10, 1e-3f);
  EXPECT_FLOAT_EQ(hidden.z, 4);
}

TEST_F(ScreenLayoutTest, HideRequestsBeforeTheFirstFrameAreRefused) {
  GuiHideController& slide = Sliding(Point::TOP_LEFT, Direction::TOP, HideType::EASEOUTEXPO);
  // No Step has run yet, so the controller drops the request, stays shown and logs why.
  slide.SetHide(true);
  EXPECT_FALSE(slide.Hide());
  EXPECT_TRUE(log.Contains(std::string(GuiHideController::kNotInitialized)));
}

TEST_F(ScreenLayoutTest, ASlideIgnoresRequestsUntilItIsOverAndThenRunsItsCallback) {
  GuiHideController& slide = Sliding(Point::TOP_LEFT, Direction::TOP, HideType::EASEOUTEXPO);
  auto* receiver = slide.gameObject().AddComponent<DoneCounter>();
  Step();
  const Vec3 shown = slide.transform().position();
  slide.invokeAfterHideScript = receiver;
  slide.methodToInvokeAfterHide = "Done";
  slide.delayToInvokeAfterHide = 0.5f;
  slide.SetHide(true);
  EXPECT_TRUE(slide.IsMovingToHide());
  Step(10);
  slide.SetHide(false);  // ignored: still sliding
  // The dropped request is not kept for later either: the element is still in its hidden place
  // once the slide is over.
  EXPECT_TRUE(slide.Hide());
  Advance(1.2);
  EXPECT_FALSE(slide.IsMovingToHide());
  // The flag covers the wait for the slide only; it is already false while the callback's 0.5
  // second delay still runs.
  EXPECT_FALSE(slide.isWaitingToInvokeMethod);
  EXPECT_EQ(receiver->calls, 0) << "the callback waits out its delay";
  Advance(0.5);
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_NEAR(slide.transform().position().y, kHalfHeight + 21, 1e-2f);
  EXPECT_FLOAT_EQ(slide.transform().position().x, shown.x);
  slide.SetHide(false);
  Advance(1.2);
  EXPECT_NEAR(slide.transform().position().y, shown.y, 1e-2f);
}

TEST_F(ScreenLayoutTest, InstantHidesJumpToTheClosestCornerAtOnce) {
  GuiHideController& slide = Sliding(Point::BOTTOM_RIGHT, Direction::CLOSEST_CORNER, HideType::INSTANT);
  Step();
  slide.SetHide(true);
  // No frame is needed: SetHide itself has moved the element by the time it returns.
  EXPECT_FALSE(slide.IsMovingToHide());
  EXPECT_NEAR(slide.transform().position().x, kHalfWidth + 51, 1e-3f);
  EXPECT_NEAR(slide.transform().position().y, -kHalfHeight - 21, 1e-3f);
}

TEST_F(ScreenLayoutTest, AResizeMovesShownAndHiddenElementsToTheirPlacesOnTheNewScreen) {
  // 1280 x 720 to 900 x 900: the camera widens to 1152 units across, 576 units high.
  constexpr float kNewHalf = 576;
  GuiHideController& hidden = Sliding(Point::TOP_LEFT, Direction::LEFT, HideType::EASEOUTEXPO, "Hidden");
  GuiHideController& sliding = Sliding(Point::BOTTOM_RIGHT, Direction::BOTTOM, HideType::EASEOUTEXPO, "Sliding");
  Step();
  // One element rests in its hidden place and the other is caught mid-slide, so the resize meets
  // both states.
  hidden.HideImmediately(true);
  sliding.SetHide(true);
  Step(5);  // half way down
  engine.SetScreenSize(900, 900);
  // A single frame after the resize puts both in place. The slide is cut short, its end at 576 -
  // 50 = 526 and -576 - 21 = -597 reached at once.
  Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, kNewHalf);
  EXPECT_NEAR(hidden.transform().position().x, -kNewHalf - 51, 1e-2f) << "beyond the new left edge";
  EXPECT_NEAR(hidden.transform().position().y, kNewHalf - 20, 1e-2f);
  EXPECT_NEAR(sliding.transform().position().x, kNewHalf - 50, 1e-2f) << "the slide ends at its new place";
  EXPECT_NEAR(sliding.transform().position().y, -kNewHalf - 21, 1e-2f);
  Advance(1.2);
  hidden.SetHide(false);
  Advance(1.2);
  EXPECT_NEAR(hidden.transform().position().x, -kNewHalf + 50, 1e-2f) << "back in the new top left corner";
  // Now shown, the element follows its corner back: -682.67 + 50 = -632.67.
  engine.SetScreenSize(1280, 720);
  Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, kHalfHeight) << "a wide screen again shows the designed view";
  EXPECT_NEAR(hidden.transform().position().x, -kHalfWidth + 50, 1e-2f);
}

TEST_F(ScreenLayoutTest, ElementsHideByNameAndStayReachableWhenAnotherGoes) {
  GuiHideController& bar = Sliding(Point::TOP_MIDDLE, Direction::TOP, HideType::INSTANT, "TopBar");
  GuiHideController& other = Sliding(Point::BOTTOM_MIDDLE, Direction::BOTTOM, HideType::INSTANT, "Other");
  Step();
  Destroy(&other.gameObject());
  // The frame lets the destruction finish before elements are looked up by name.
  Step();
  GuiHideController::HideImmediately("TopBar", true);
  EXPECT_TRUE(bar.Hide());
  // A name without an element is reported in the log instead of stopping the caller.
  GuiHideController::HideImmediately("Other", true);
  EXPECT_TRUE(log.Contains("no element \"Other\""));
}

}  // namespace
