// The headless driver: its choice of buttons for a chassis pose, and that it presses
// the race's real buttons only while the run is on.
#include <gtest/gtest.h>

#include <vector>

#include "controls/DriveBot.h"
#include "platform/content_folder.h"
#include "platform/report.h"
#include "race/race_test_scene.h"
#include "scenes/DriveBotSetup.h"

using namespace platform;

namespace {

using Buttons = DriveBot::Buttons;

// One chassis pose for DecideSmart and the exact set of buttons it must answer with. Angles are in
// degrees and noseUpRate in degrees per second. The whole set is compared, so a button pressed
// beyond those named in wanted fails the row just as a missing one does.
struct PoseCase {
  const char* what;
  float noseUp, noseUpRate, slope;
  bool onGround;
  Buttons wanted;
};

// The rows sit around the default limits. A nose at 15 rising at 60 is judged 0.25 s ahead, 15 +
// 60 * 0.25 = 30, past 25, so the throttle goes. A nose at 20 falling at 80 comes to 0, inside the
// dead band, so no lean. In the air the angle counts against the slope: -8 over -10 is 2 off,
// while -15 over -5 is 10 off and needs a lean back.
TEST(DriveBotChoice, KeepsTheChassisFromFlippingAndLandsLevel) {
  DriveBot bot;  // tuning as the defaults: limits 25 / 45 / 30 degrees, dead band 6, look-ahead 0.25 s
  const std::vector<PoseCase> cases = {
      {"level on flat ground", 0, 0, 0, true, {.throttle = true}},
      {"climbing with the slope", 25, 0, 25, true, {.throttle = true}},
      {"wheelie rising past the limit", 15, 60, 0, true, {.leanFront = true}},
      {"wheelie about to flip", 50, 0, 0, true, {.brake = true, .leanFront = true}},
      {"nose diving over a crest", -40, 0, 0, true, {.throttle = true, .leanBack = true}},
      {"nose high in the air", 20, 0, 0, false, {.throttle = true, .leanFront = true}},
      {"nose low in the air", -15, 0, -5, false, {.throttle = true, .leanBack = true}},
      {"level with the landing slope", -8, 0, -10, false, {.throttle = true}},
      {"turning back to level already", 20, -80, 0, false, {.throttle = true}},
      {"upside down in the air", 170, 0, 0, false, {.throttle = true, .leanFront = true}},
  };
  for (const PoseCase& c : cases) {
    EXPECT_EQ(bot.DecideSmart(c.noseUp, c.noseUpRate, c.slope, c.onGround), c.wanted) << c.what;
  }
}

class DriveBotRaceTest : public race_test::RaceTest {
 protected:
  UIButton& Throttle() { return *gm->GUIList->buttonController->moveForwardButton; }
};

TEST_F(DriveBotRaceTest, HoldsTheThrottleButtonOnlyWhileTheRunIsOn) {
  Build(0);
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Throttle), nullptr);
  Advance(1);
  EXPECT_NE(Throttle().controlState(), UIButton::CONTROL_STATE::ACTIVE);  // the countdown
  EXPECT_EQ(gameInput->forwardBackward, 0);
  // The countdown ends within this second, so the same bot that held back above now presses the
  // button.
  Advance(1);
  EXPECT_EQ(Throttle().controlState(), UIButton::CONTROL_STATE::ACTIVE);
  EXPECT_EQ(gameInput->forwardBackward, 1);
  EXPECT_GT(gm->mc->body->velocity().z, 0);
  gm->Lose(GameManager::LoseState::Crash);
  Step(2);
  // NORMAL, not merely "not ACTIVE": the bot has let go, and the button is neither held nor
  // disabled.
  EXPECT_EQ(Throttle().controlState(), UIButton::CONTROL_STATE::NORMAL);
  EXPECT_GT(Engine::Current().Get<Reports>().Read("topSpeed").get<float>(), 0);
}

// An unknown mode name gives nullopt instead of a default, and case counts, so "Smart" is unknown.
TEST(DriveBotSetupFile, TheShippedTuningLoadsAndModesAreNamedExactly) {
  const auto shipped = DriveBotSetup::LoadTuning(platform::ContentFolder() / "bots" / "drivebot.json");
  EXPECT_TRUE(shipped.ok()) << shipped.error;
  EXPECT_EQ(DriveBotSetup::ModeNamed("smart"), DriveBot::Mode::Smart);
  EXPECT_EQ(DriveBotSetup::ModeNamed("Smart"), std::nullopt);
}

}  // namespace
