// The garage's level list, in the real "Garage" scene: a tap on the selected level goes
// on to the mode choice, a tap on another (or Left/Right) only selects it, with the
// looks and the scale following the selection.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

// Opens the garage in its level phase, feeds it simulated taps, keys, wheel turns and drags, and
// checks the selection, the icon colours, the entry scales and the scroll position. Each test
// starts with OpenOnLevels, which stores the level before the scene opens, because the garage
// takes its first selection from that preference. The tests then act through the fixture's helpers
// or `input`, let frames run, and read the outcome from the GarageManager's own fields. Levels are
// zero-based indices into levelButton throughout.
class LevelSelectionTest : public GarageTest {
 protected:
  void OpenOnLevels(int storedLevel = 0, int width = 1280, int height = 720) {
    PlayerPrefs::SetInt("Level", storedLevel);
    Open(width, height);
    garage->SetPhase(GarageManager::Phase::SelectLevel);
    Settle();
  }
  GameObject& Entry(int level) const { return garage->levelButton[static_cast<std::size_t>(level)]->gameObject(); }
  Color IconLook(int level) const {
    return Entry(level).transform().Find("LevelIcon")->gameObject().GetComponent<SpriteRoot>()->color;
  }
  // A finger on the entry's middle reaches it: it lies inside the list's area.
  bool InView(int level) const {
    // The entry's world position has to become a screen point before the hit test. If the point
    // falls outside the list's visible area, the hit is some other control or none, and the
    // comparison gives false.
    const Vec3 at = garage->GUICamera->WorldToScreenPoint(Entry(level).transform().position());
    return gui().HitTest({at.x, at.y, 0}).control == garage->levelButton[static_cast<std::size_t>(level)].get();
  }
  // Only the red channel is compared, and exactly, so an icon part of the way between two colours
  // does not count as bright.
  bool Bright(int level) const { return IconLook(level).r == garage->shaderTerang.r; }
};

TEST_F(LevelSelectionTest, EveryWorldIsAnEntryWithItsPicture) {
  OpenOnLevels();
  ASSERT_EQ(garage->levelButton.size(), 5u);
  for (int level = 0; level < 5; ++level) {
    GameObject& entry = Entry(level);
    // Object names count from one while indices count from zero: index 0 is "Level1", index 4 is
    // "Level5".
    EXPECT_EQ(entry.name(), "Level" + std::to_string(level + 1));
    const Transform* icon = entry.transform().Find("LevelIcon");
    ASSERT_NE(icon, nullptr) << entry.name();
    const auto* picture = icon->gameObject().GetComponent<SpriteRoot>();
    ASSERT_TRUE(picture && picture->texture) << entry.name() << " shows a picture of its world";
    EXPECT_FALSE(picture->texture->empty());
  }
}

TEST_F(LevelSelectionTest, TheSelectedLevelGoesOnAndAnotherOnlySelects) {
  // storedLevel is an index and tapped is a name, so storedLevel 1 with "Level2" is a tap on the
  // level already selected.
  struct Case {
    const char* what;
    int storedLevel;
    const char* tapped;
    GarageManager::Phase phase;
    int selectedLevel;
  };
  const Case cases[] = {
      {"the selected level goes on to the mode choice", 0, "Level1", GarageManager::Phase::SelectMode, 0},
      {"another level is only selected", 0, "Level2", GarageManager::Phase::SelectLevel, 1},
      {"the stored level starts selected", 1, "Level2", GarageManager::Phase::SelectMode, 1},
      {"any level can be chosen: none is locked", 1, "Level1", GarageManager::Phase::SelectLevel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOnLevels(c.storedLevel);
    Tap(c.tapped);
    Advance(0.1);  // the grown entry settles 0.65 s after the tap
    EXPECT_EQ(garage->phase, c.phase);
    EXPECT_EQ(garage->selectedLevel, c.selectedLevel);
    // The looks matter only while the list stays up. In the cases left, the stored and the
    // selected level differ (0 to 1, 1 to 0), so the two scale checks below look at different
    // entries.
    if (c.phase != GarageManager::Phase::SelectLevel) continue;
    for (int level = 0; level < 5; ++level) EXPECT_EQ(Bright(level), level == c.selectedLevel) << "level " << level;
    EXPECT_FLOAT_EQ(Entry(c.selectedLevel).transform().localScale().x, 1.2f) << "grown, then settled";
    EXPECT_FLOAT_EQ(Entry(c.storedLevel).transform().localScale().x, 1.0f) << "the old one shrinks back";
    EXPECT_TRUE(Tappable("NextButton"));
  }
}

TEST_F(LevelSelectionTest, LeftAndRightStepThroughTheLevelsAndStopAtTheEnds) {
  OpenOnLevels();
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(garage->selectedLevel, 0);
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectLevel) << "stepping past the end does not go on";
  // Five presses from level 0 give 1, 2, 3, 4 and again 4: the last one neither wraps round nor
  // moves on.
  for (int expected : {1, 2, 3, 4, 4}) {
    Key(KeyCode::RightArrow);
    EXPECT_EQ(garage->selectedLevel, expected);
  }
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectLevel);
  EXPECT_TRUE(Bright(4));
  EXPECT_FALSE(Bright(0));
}

TEST_F(LevelSelectionTest, TheWheelAndADragScrollTheListWithoutChoosingALevel) {
  OpenOnLevels();
  UIScrollList& list = *garage->ListLevels;
  const Vec3 onEntry = garage->GUICamera->WorldToScreenPoint(Entry(1).transform().position());
  const float start = list.ScrollPosition();
  input.SetMousePosition({onEntry.x, onEntry.y});
  input.ScrollWheel({0, -2});
  Step();
  const float wheeled = list.ScrollPosition();
  EXPECT_GT(wheeled, start) << "turning the wheel down over an entry goes on towards the last level";
  // A drag to the right over the entries pulls the list back towards the first.
  input.SetMouse({onEntry.x, onEntry.y}, 0, true);
  Step();
  // Ten moves of 30 with a frame after each make a 300 wide drag, and the release comes at the
  // last position, adding no extra jump.
  for (int i = 1; i <= 10; ++i) {
    input.SetMousePosition({onEntry.x + 30.0f * static_cast<float>(i), onEntry.y});
    Step();
  }
  input.SetMouse({onEntry.x + 300, onEntry.y}, 0, false);
  Settle();
  EXPECT_LT(list.ScrollPosition(), wheeled);
  EXPECT_EQ(garage->selectedLevel, 0) << "a drag chooses nothing";
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectLevel);
}

TEST_F(LevelSelectionTest, AWideScreenShowsEveryLevelAndAResizeFitsTheListAgain) {
  OpenOnLevels(0, 1680, 720);
  for (int level = 0; level < 5; ++level) EXPECT_TRUE(InView(level)) << "at 21:9 level " << level << " is in view";
  // The size changes under the open garage, so the list must refit itself without a new scene.
  engine.SetScreenSize(1024, 768);
  Settle();
  EXPECT_FALSE(InView(4)) << "at 4:3 the last level is scrolled to, not in view";
  EXPECT_TRUE(InView(0));
  EXPECT_LE(garage->ListLevels->viewableArea().x, 1152.0f) << "within the 4:3 screen's 1152 units";
}

}  // namespace
