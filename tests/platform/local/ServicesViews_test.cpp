// The desktop's achievements and leaderboards views, mostly over the real garage: what
// their rows say and how their bars fill, that they hold the pointers and keys while
// they show, that the list scrolls, that Close, Return and the back key close a view
// and say so once, and, drawn, that a view covers the scene and its bars fill.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/gui.h"
#include "platform/gui_overlay.h"
#include "platform/local/services_view.h"
#include "platform/local/services_views.h"
#include "platform/gui_test_scene.h"  // the tests' plain GUI scene
#include "support/DrawingFixture.h"
#include "support/VirtualDisplay.h"
#include "support/garage_test_scene.h"

using namespace platform;
using platform::local::AchievementRow;
using platform::local::LeaderboardRow;
using platform::local::ServicesView;

namespace {

class ServicesViewsTest : public GarageTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open()); }

  void ShowAchievements(std::vector<AchievementRow> rows) {
    ASSERT_TRUE(local::ShowAchievementsOverlay(std::move(rows), [this] { ++closedCalls; }));
    Step();
  }
  void ShowLeaderboards(std::vector<LeaderboardRow> rows) {
    ASSERT_TRUE(local::ShowLeaderboardsOverlay(std::move(rows), [this] { ++closedCalls; }));
    Step();
  }

  static ServicesView* View() { return FindObjectOfType<ServicesView>(); }
  static UIListItem* Row(int index) { return View()->list().GetItem(index); }
  // A row's label, or none when the row has no such part.
  static std::optional<std::string> Part(int row, const char* part) {
    const Transform* found = Row(row)->transform().Find(part);
    if (!found) return std::nullopt;
    return found->gameObject().GetComponent<SpriteText>()->text;
  }
  static std::string Label(const char* object) {
    return GameObject::Find(object)->GetComponent<SpriteText>()->text;
  }
  static float Bar(int row) { return Row(row)->transform().Find("Progress")->gameObject().GetComponent<UIProgressBar>()->Value(); }

  // A row lies wholly inside the list's window.
  static bool InView(int index) {
    const UIScrollList& list = View()->list();
    const UIListItem& row = *Row(index);
    const float centre = row.transform().localPosition().y;
    return centre + row.height / 2 <= list.height / 2 + 0.01f && centre - row.height / 2 >= -list.height / 2 - 0.01f;
  }

  int closedCalls = 0;
};

std::vector<AchievementRow> TenAchievements() {
  std::vector<AchievementRow> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({"Award " + std::to_string(i), "Earn it.", 0, false, 1});
  return rows;
}

// Each row shows its title, what earns it, whether it is won and how far along it is;
// steps count as the game's manager counts them (2.5 steps are 2), and a percentage past
// the end fills the bar and no more.
TEST_F(ServicesViewsTest, AchievementRowsShowTheirTextsAndTheirBarsFillByPercent) {
  struct Case {
    AchievementRow row;
    const char* status;
    const char* figure;
    float bar;
  };
  const std::vector<Case> cases = {
      {{"The Local Hustler", "Hold 10,000 coins.", 100, true, 1}, "UNLOCKED", "100%", 1},
      {{"The Collector", "Buy 10 vehicles.", 40, false, 10}, "LOCKED", "4 / 10", 0.4f},
      {{"The Collector", "Buy 10 vehicles.", 25, false, 10}, "LOCKED", "2 / 10", 0.25f},
      {{"The Collector", "Buy 10 vehicles.", 30.000000000000004, false, 10}, "LOCKED", "3 / 10", 0.3f},
      {{"The Axle Acrobat", "Land a double flip.", 0, false, 1}, "LOCKED", "0%", 0},
      {{"Half way", "Go on.", 62.5, false, 1}, "LOCKED", "62%", 0.625f},
      {{"Overshot", "Reported past the end.", 130, false, 10}, "LOCKED", "10 / 10", 1},
  };
  std::vector<AchievementRow> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  ShowAchievements(rows);
  EXPECT_EQ(Label("ServicesViewTitle"), "Achievements");
  EXPECT_EQ(Label("ServicesViewSubtitle"), "1 of 7 unlocked");
  ASSERT_EQ(View()->list().Count(), static_cast<int>(cases.size()));
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    SCOPED_TRACE(c.row.title + " at " + std::to_string(c.row.percent));
    EXPECT_EQ(Part(i, "Title"), c.row.title);
    EXPECT_EQ(Part(i, "Description"), c.row.description);
    EXPECT_EQ(Part(i, "Status"), c.status);
    EXPECT_EQ(Part(i, "Figure"), c.figure);
    EXPECT_FLOAT_EQ(Bar(i), c.bar);
  }
  EXPECT_NE(Row(0)->color, Row(1)->color) << "an unlocked row stands out from the locked ones";
}

// A board with a score shows the best with its unit and where it ranks; one without
// says so and shows no best.
TEST_F(ServicesViewsTest, LeaderboardRowsShowTheBestAndTheRank) {
  struct Case {
    LeaderboardRow row;
    std::optional<std::string> best;
    const char* rank;
  };
  const std::vector<Case> cases = {
      {{"Sunny Speedway", 2431, "m", 2, 5}, "2,431 m", "Rank 2 of 5"},
      {{"Garage Value", 1254300, "coins", 1, 1}, "1,254,300 coins", "Rank 1 of 1"},
      {{"Desert Dash", 999, "", 1, 3}, "999", "Rank 1 of 3"},
      {{"Monster Maze", std::nullopt, "m", 0, 4}, std::nullopt, "No score yet"},
  };
  std::vector<LeaderboardRow> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  ShowLeaderboards(rows);
  EXPECT_EQ(Label("ServicesViewTitle"), "Leaderboards");
  ASSERT_EQ(View()->list().Count(), static_cast<int>(cases.size()));
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    SCOPED_TRACE(c.row.title);
    EXPECT_EQ(Part(i, "Title"), c.row.title);
    EXPECT_EQ(Part(i, "Best"), c.best);
    EXPECT_EQ(Part(i, "Rank"), c.rank);
  }
}

// While a view shows, the garage behind it can be neither tapped nor clicked, and the
// keys work the view's Close button; once it has closed the garage answers again.
TEST_F(ServicesViewsTest, TheViewHoldsThePointersWhileItShows) {
  ShowAchievements(TenAchievements());
  EXPECT_TRUE(local::ServicesViewShowing());
  EXPECT_FALSE(Tappable("OptionsButton"));
  EXPECT_FALSE(gui().TapControl("OptionsButton")) << "scripts are held off too";
  const Vec3 options = Control("OptionsButton")->worldCentre();
  const Vec3 onScreen = gui().CameraShowing(*Control("OptionsButton"))->WorldToScreenPoint(options);
  input.SetMouse({onScreen.x, onScreen.y}, 0, true);
  Step();
  input.SetMouse({onScreen.x, onScreen.y}, 0, false);
  Settle();
  EXPECT_FALSE(Shown(garage->optionScreen)) << "a click on the garage's button behind the view reaches nothing";
  EXPECT_EQ(gui().focused(), Control("ServicesViewClose"));

  Press("ServicesViewClose");
  EXPECT_FALSE(local::ServicesViewShowing());
  EXPECT_TRUE(Tappable("OptionsButton"));
  Tap("OptionsButton");
  EXPECT_TRUE(Shown(garage->optionScreen));
}

// Ten achievements do not fit: the arrows scroll a row at a time to the last one and
// back, the wheel over a row scrolls, and so does a drag that starts on a row.
// The garage reads the back key before the view does; it must leave that press alone.
TEST_F(ServicesViewsTest, TheBackKeyClosesTheViewAndNothingOfTheGarage) {
  ShowAchievements(TenAchievements());
  KeyStroke(KeyCode::Escape);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_FALSE(Application::quitRequested()) << "the garage took the back key too and quit";
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
}

TEST_F(ServicesViewsTest, ALongListScrollsByTheArrowsTheWheelAndADrag) {
  ShowAchievements(TenAchievements());
  const UIScrollList& list = View()->list();
  EXPECT_EQ(list.ScrollPosition(), 0);
  EXPECT_TRUE(InView(0));
  EXPECT_FALSE(InView(9));
  KeyStroke(KeyCode::DownArrow);
  const float oneRow = list.ScrollPosition();
  EXPECT_GT(oneRow, 0);
  for (int i = 0; i < 10; ++i) KeyStroke(KeyCode::DownArrow);
  EXPECT_EQ(list.ScrollPosition(), 1);
  EXPECT_TRUE(InView(9));
  EXPECT_EQ(gui().focused(), Control("ServicesViewClose")) << "the arrows scroll; they do not wander off Close";
  for (int i = 0; i < 10; ++i) KeyStroke(KeyCode::UpArrow);
  EXPECT_EQ(list.ScrollPosition(), 0);

  const Camera& camera = *gui().CameraShowing(list);
  const Vec3 row = camera.WorldToScreenPoint(Row(1)->worldCentre());
  input.SetMousePosition({row.x, row.y});
  input.ScrollWheel({0, -1});
  Step();
  EXPECT_GT(list.ScrollPosition(), 0) << "the wheel turned towards the last row";

  View()->list().SetScrollPosition(0);
  input.SetMouse({row.x, row.y}, 0, true);
  Step();
  for (float up = 20; up <= 200; up += 20) {
    input.SetMouse({row.x, row.y + up}, 0, true);
    Step();
  }
  input.SetMouse({row.x, row.y + 200}, 0, false);
  Step();
  EXPECT_GT(list.ScrollPosition(), 0) << "dragging a row up brings the later rows in";
  EXPECT_EQ(closedCalls, 0);
}

// Close, Return on the focused Close and the back key each close the view; `closed`
// runs once however often the player presses on. (On a plain GUI scene: the garage
// answers the back key too, which is its own business.)
class ServicesViewsClosing : public GuiTest {
 protected:
  int closedCalls = 0;
};

TEST_F(ServicesViewsClosing, CloseReturnAndTheBackKeyCloseTheViewAndSaySoOnce) {
  struct Case {
    const char* how;
    std::optional<KeyCode> key;  // none: a click on Close
  };
  const std::vector<Case> cases = {{"Close", std::nullopt}, {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    closedCalls = 0;
    ASSERT_TRUE(local::ShowLeaderboardsOverlay({{"Sunny Speedway", 10, "m", 1, 1}}, [this] { ++closedCalls; }));
    Step();
    const auto* close = manager().FindControl("ServicesViewClose");
    ASSERT_NE(close, nullptr);
    const Vec3 at = close->worldCentre();
    auto stroke = [&](KeyCode key) {
      input.PressKey(key);
      Step();
      input.ReleaseKey(key);
      Step();
    };
    if (c.key) stroke(*c.key);
    else Click(at);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_FALSE(local::ServicesViewShowing());
    EXPECT_FALSE(overlay::Showing()) << "the back key is the scene's again";
    EXPECT_EQ(FindObjectOfType<ServicesView>(), nullptr);
    Click(at);
    stroke(KeyCode::Escape);
    stroke(KeyCode::Return);
    EXPECT_EQ(closedCalls, 1);
  }
}

// Without a GUI camera there is nothing to draw on: the call says so, and no `closed`
// comes later for a view that never showed.
using ServicesViewsWithoutCamera = EngineTest;

TEST_F(ServicesViewsWithoutCamera, AreRefusedAndNeverSayClosed) {
  int closed = 0;
  EXPECT_FALSE(local::ShowAchievementsOverlay({{"The Axle Acrobat", "Land a double flip.", 0, false, 1}}, [&] { ++closed; }));
  EXPECT_FALSE(local::ShowLeaderboardsOverlay({}, [&] { ++closed; }));
  input.PressKey(KeyCode::Escape);
  Step(2);
  EXPECT_FALSE(local::ServicesViewShowing());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(log.Contains("services view: not shown (no GUI camera): Achievements"));
}

}  // namespace

namespace {

// Drawn, the view covers the scene's own GUI wherever its panel is, darkens it around
// the panel, and a bar 40% along is filled to 40% of its track.
using ServicesViewsDrawing = DrawingTest;

bool Magenta(const std::array<int, 3>& c) { return c[0] > 200 && c[1] < 80 && c[2] > 200; }

// Run only as the child of the test below, with a display.
TEST_F(ServicesViewsDrawing, DISABLED_TheViewCoversTheScenesGuiAndItsBarFillsByPercent) {
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  GameObject* eye = GameObject::Create("GUICamera");
  eye->transform().SetPosition({0, 0, -100});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 384;
  camera->cullingMask = 1u << LayerMask::GUI;
  UIManager::instance().AddCamera(*camera);
  GameObject* backdrop = GameObject::Create("SceneButton");
  backdrop->SetLayer(LayerMask::GUI);
  auto* button = backdrop->AddComponent<UIButton>();
  button->SetSize(4000, 4000);
  button->color = {1, 0, 1, 1};
  ASSERT_TRUE(local::ShowAchievementsOverlay({{"The Collector", "Buy 10 vehicles.", 40, false, 10}}, [] {}));

  const Picture picture = DrawFrame("view");
  auto pixel = [&](Vec3 world) {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return picture.At(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y));
  };
  const auto& panel = *GameObject::Find("ServicesViewPanel")->GetComponent<SpriteRoot>();
  const GuiRect inner{-panel.width * 0.4f, -panel.height * 0.4f, panel.width * 0.4f, panel.height * 0.4f};
  for (float x = inner.xMin; x <= inner.xMax; x += 10) {
    for (float y = inner.yMin; y <= inner.yMax; y += 10) {
      ASSERT_FALSE(Magenta(pixel(panel.transform().TransformPoint({x, y, 0})))) << "the scene shows through at " << x << ", " << y;
    }
  }
  const std::array<int, 3> beside = pixel(panel.transform().TransformPoint({panel.width * 0.6f, 0, 0}));
  EXPECT_LT(beside[0], 128) << "the shade darkens the scene beside the panel";
  EXPECT_GT(beside[0], beside[1]) << "and the scene still shows through it";

  const auto& bar = *GameObject::Find("Progress")->GetComponent<UIProgressBar>();
  const GuiRect track = bar.localRect();
  auto along = [&](float share) {
    return pixel(bar.transform().TransformPoint({track.xMin + share * track.width(), track.centre().y, 0}));
  };
  for (float share : {0.05f, 0.2f, 0.35f}) {
    const auto c = along(share);
    EXPECT_TRUE(c[0] > 180 && c[1] > 110 && c[2] < 110) << "filled at " << share << ": " << c[0] << " " << c[1] << " " << c[2];
  }
  for (float share : {0.5f, 0.7f, 0.95f}) {
    const auto c = along(share);
    EXPECT_LT(c[0], 90) << "the track is empty at " << share;
  }
}

TEST(ServicesViewsDrawn, TheViewCoversTheScenesGuiAndItsBarFillsByPercent) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("ServicesViewsDrawing.*");
}

}  // namespace
