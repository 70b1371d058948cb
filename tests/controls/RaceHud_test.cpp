// The race HUD as a player sees it: every element, the pause panel and the result panel
// inside the screen at 16:9, 4:3 and 21:9, and the start's "GO!" gone once the race runs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/GuiScreenReposition.h"
#include "controls/PauseButtonController.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "race/GuiList.h"
#include "race/ResultPanel.h"
#include "race/race_test_scene.h"

using namespace platform;
using race_test::RaceTest;

namespace {

// --- the HUD on screens of three shapes ---

struct ScreenShape {
  int width, height;
};

// Each test here runs once for every shape in the list below, and sets the screen size before
// Started(), so the race is built for that size.
class HudOnScreenTest : public RaceTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // Every shown sprite below `root` whose rectangle leaves the GUI camera's view.
  std::vector<std::string> OffScreen(const GameObject& root) {
    const Camera& camera = *gui().GUICamera;
    // orthographicSize is half the view's height in world units, and the aspect turns it into half
    // the width: 384 at 16:9 gives about 682.7 to either side.
    const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * camera.aspect();
    std::vector<std::string> outside;
    for (const SpriteRoot* sprite : root.GetComponentsInChildren<SpriteRoot>()) {
      const Vec3 scale = sprite->transform().lossyScale();
      // Hidden and zero-scaled sprites draw nothing, so they may lie anywhere.
      if (sprite->IsHidden() || scale.x == 0 || scale.y == 0) continue;
      const GuiRect r = sprite->localRect();
      const Vec3 at = sprite->transform().position() - camera.transform().position();
      // The local rectangle is scaled and moved to the camera's space: a sprite from -50 to 50 at
      // x 640 ends at 690 and fails against 682.7. The 0.01 lets an element flush with the edge
      // pass despite rounding.
      const bool inside = at.x + r.xMin * scale.x >= -halfWidth - 0.01f && at.x + r.xMax * scale.x <= halfWidth + 0.01f &&
                          at.y + r.yMin * scale.y >= -halfHeight - 0.01f && at.y + r.yMax * scale.y <= halfHeight + 0.01f;
      if (!inside) outside.push_back(sprite->name());
    }
    return outside;
  }
};

TEST_P(HudOnScreenTest, TheHudThePausePanelAndTheResultPanelStayOnScreen) {
  engine.SetScreenSize(GetParam().width, GetParam().height);
  Started();
  for (const auto& bar : {gui().topGUI, gui().bottomGUI}) EXPECT_EQ(OffScreen(*bar), std::vector<std::string>{});
  PauseButtonController& pause = *FindObjectOfType<PauseButtonController>();
  pause.OnPauseButton();
  EXPECT_EQ(OffScreen(*gui().pauseParent), std::vector<std::string>{});
  pause.ShowDialog();
  EXPECT_EQ(OffScreen(*pause.dialogBox), std::vector<std::string>{});
  pause.Resume();
  ResultPanel(gui(), *gm).Show();
  // OffScreen skips anything at scale zero, so the items are set to full size first; otherwise a
  // zero-scaled one would go unchecked.
  for (const auto& item : gui().finishObjects) item->transform().SetLocalScale(Vec3::one());
  Advance(1.2);
  EXPECT_EQ(OffScreen(*gui().finishBG), std::vector<std::string>{});
}

// Where every screen-anchored element of the race scene sits, by object name.
std::map<std::string, Vec3> AnchoredPlaces() {
  std::map<std::string, Vec3> places;
  for (const GuiScreenReposition* pin : FindObjectsOfType<GuiScreenReposition>()) {
    // Names are the keys, so of two elements with one name the later one found remains.
    places[pin->name()] = pin->transform().position();
  }
  return places;
}

TEST_P(HudOnScreenTest, AfterAResizeTheHudIsLaidOutAsIfTheRaceHadStartedAtThatSize) {
  engine.SetScreenSize(GetParam().width, GetParam().height);
  Started();
  const std::map<std::string, Vec3> expected = AnchoredPlaces();
  // Read now, because the next line destroys this race with its bars.
  const float topBarY = gui().topGUI->transform().position().y;
  engine.DestroyAllObjects(true);
  engine.SetScreenSize(1280, 720);
  Started();
  engine.SetScreenSize(GetParam().width, GetParam().height);  // the window is resized
  // One frame is all the layout gets to react to the new size. For the 1280x720 shape nothing
  // changes, so that run compares two equal starts.
  Step();
  const std::map<std::string, Vec3> places = AnchoredPlaces();
  // Checked first, since a name missing from the map makes at() below throw.
  ASSERT_EQ(places.size(), expected.size());
  for (const auto& [name, at] : expected) {
    EXPECT_NEAR(places.at(name).x, at.x, 0.01f) << name;
    EXPECT_NEAR(places.at(name).y, at.y, 0.01f) << name;
    EXPECT_NEAR(places.at(name).z, at.z, 0.01f) << name;
  }
  for (const auto& bar : {gui().topGUI, gui().bottomGUI}) EXPECT_EQ(OffScreen(*bar), std::vector<std::string>{});
  // Paused, the bars slide away to beyond the new edges, and come back to the new places.
  PauseButtonController& pause = *FindObjectOfType<PauseButtonController>();
  pause.OnPauseButton();
  EXPECT_EQ(OffScreen(*gui().pauseParent), std::vector<std::string>{});
  pause.Resume();
  Advance(1.2);
  EXPECT_NEAR(gui().topGUI->transform().position().y, topBarY, 0.01f);
}

// 1024x768 and 900x900 are narrower than 3:2, where the GUI camera widens its view; the other
// three keep the designed height.
INSTANTIATE_TEST_SUITE_P(Shapes, HudOnScreenTest,
                         ::testing::Values(ScreenShape{1280, 720}, ScreenShape{1024, 768}, ScreenShape{2560, 1080},
                                           ScreenShape{900, 900}, ScreenShape{1800, 700}),
                         [](const auto& shape) {
                           // GoogleTest takes only letters, digits and underscores in this suffix,
                           // such as 900x900.
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

using RaceHudTest = RaceTest;

TEST_F(RaceHudTest, TheGoLabelFliesOffTheScreenSoonAfterTheCountdown) {
  Started();
  const GameObject& go = *gui().introGo;
  ASSERT_TRUE(go.activeInHierarchy());
  EXPECT_LT(go.transform().position().y, gui().GUICamera->orthographicSize) << "shown as the race starts";
  Advance(1.5);
  // A whole character size is taken off, so with 64 against an edge of 384 the label must stand
  // above 448, not merely past the edge.
  const float bottomEdge = go.transform().position().y - go.GetComponent<SpriteText>()->characterSize;
  EXPECT_GT(bottomEdge, gui().GUICamera->orthographicSize) << "above the top of the screen";
}

}  // namespace
