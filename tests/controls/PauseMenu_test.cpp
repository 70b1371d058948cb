// The pause menu in a real race scene: pausing and resuming with the dimmer fading on
// unscaled time, the back key's order of duties, the respawn and un-stick actions, and
// leaving the race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/PauseButtonController.h"
#include "platform/gui.h"
#include "platform/physics_body.h"
#include "platform/physics_colliders.h"
#include "platform/time.h"
#include "race/GuiList.h"
#include "race/ResultPanel.h"
#include "race/race_test_scene.h"

using namespace platform;
using race_test::RaceTest;

namespace {

// Works on a whole race scene through real keys and named controls. Most tests pause with the back
// key or the pause button and then look at the panel, the time scale and the vehicle. Frames run
// while paused still count, because the menu must keep working at a time scale of 0.
class PauseMenuTest : public RaceTest {
 protected:
  // Searched for on each call, so it finds the controller of the scene now loaded.
  PauseButtonController& pause() { return *FindObjectOfType<PauseButtonController>(); }
  float Dim() const { return gm->GUIList->blackScreen->GetComponent<PackedSprite>()->color.a; }
  // Down for one frame and up for another, so that two calls in a row are seen as two presses. Two
  // frames of the game have passed when it returns.
  void Key(KeyCode key) {
    input.PressKey(key);
    Step();
    input.ReleaseKey(key);
    Step();
  }
  void BackKey() { Key(KeyCode::Escape); }
  // Loads the registered "TestRace" scene afresh and runs its countdown.
  GameManager& StartTestRace() {
    // LoadScene only asks for the scene and LoadPendingScene carries it out. The race is then
    // fetched through instance(), since the reload makes a new GameManager.
    SceneManager::LoadScene("TestRace");
    engine.LoadPendingScene();
    Advance(GameManager::kCountdownSeconds + 0.1);
    return *GameManager::instance();
  }
  // Name of the control the keys would act on, or "-" when nothing has the focus.
  std::string Focused() const {
    const UIControl* focus = UIManager::instance().focused();
    return focus ? focus->name() : "-";
  }
  bool Paused() { return gui().pauseParent->activeSelf(); }
  Vec3 Body() const { return gm->playerCar->transform().position(); }
  // Every non-kinematic body of the vehicle, at rest or not.
  std::vector<Rigidbody*> Bodies() const {
    // The true takes in bodies on inactive objects as well. Kinematic bodies are left out because
    // forces and gravity do not move them.
    std::vector<Rigidbody*> moving;
    for (Rigidbody* body : gm->player->GetComponentsInChildren<Rigidbody>(true)) {
      if (!body->isKinematic()) moving.push_back(body);
    }
    return moving;
  }
  // Compares with exact zero, so it has to be called before another frame runs: gravity would
  // already have given the bodies some speed.
  void ExpectAtRest() const {
    for (Rigidbody* body : Bodies()) {
      EXPECT_EQ(body->velocity(), Vec3::zero()) << body->name();
      EXPECT_EQ(body->angularVelocity(), Vec3::zero()) << body->name();
    }
  }
  // Position of one wheel relative to the chassis, or zero if there is no wheel body. The last
  // match is taken, so calls before and after a lift measure the same wheel, and an unchanged
  // offset means that the wheel moved with the chassis.
  Vec3 WheelOffset() const {
    const Rigidbody* wheel = nullptr;
    for (Rigidbody* body : Bodies()) {
      if (body->gameObject().layer() == LayerMask::Wheel) wheel = body;
    }
    return wheel ? wheel->transform().position() - Body() : Vec3::zero();
  }
  // Holds the throttle for the given time and lets go; the vehicle is still rolling when it
  // returns.
  void Drive(double seconds) {
    ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    Advance(seconds);
    UIManager::instance().ReleaseControl("MoveForwardButton");
  }
};

TEST_F(PauseMenuTest, ThePauseButtonStopsTimeWhileTheDimmerFadesInAndResumeUndoesIt) {
  Started();
  ASSERT_TRUE(UIManager::instance().TapControl("PauseButton"));
  Step(2);
  ASSERT_TRUE(Paused());
  EXPECT_EQ(Time::timeScale(), 0);
  const float gas = gm->gas;
  // A fade or slide running on scaled time would not have moved at all here, since the time scale
  // is 0.
  Step(15);  // a quarter of a second, all of it unscaled
  EXPECT_NEAR(Dim(), PauseButtonController::kDimAlpha, 1e-4f);
  EXPECT_LT(gui().topGUI->transform().localPosition().y, 320.01f);
  EXPECT_GT(gui().topGUI->transform().localPosition().y, 319.99f) << "the HUD bars slide away while paused";
  EXPECT_EQ(gm->gas, gas) << "no fuel burns while paused";
  ASSERT_TRUE(UIManager::instance().TapControl("ResumeButton"));
  Step(2);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
  Step(30);
  EXPECT_NEAR(Dim(), 0, 1e-4f);
  EXPECT_NEAR(gui().topGUI->transform().localPosition().y, 0, 1e-3f);
}

// One key, three duties in order: with the dialog open it closes the dialog, with only the panel
// open it resumes, and with neither it pauses. Each press does a single one of these.
TEST_F(PauseMenuTest, TheBackKeyPausesResumesAndClosesADialogFirst) {
  Started();
  BackKey();
  ASSERT_TRUE(Paused());
  ASSERT_TRUE(UIManager::instance().TapControl("QuitButton"));
  Step(2);
  ASSERT_TRUE(pause().dialogBox->activeSelf());
  BackKey();
  EXPECT_FALSE(pause().dialogBox->activeSelf());
  EXPECT_TRUE(Paused()) << "closing the dialog leaves the game paused";
  BackKey();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, TheArrowsAndReturnWorkThePanelAndTheQuitDialog) {
  Started();
  BackKey();
  ASSERT_TRUE(Paused());
  // Focus starts on Resume, with Retry below it and Quit to the right of Retry. The arrows walk
  // that layout, and Return or Space presses the focused button.
  EXPECT_EQ(Focused(), "ResumeButton");
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "PauseRetryButton");
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "QuitButton");
  Key(KeyCode::Return);
  ASSERT_TRUE(pause().dialogBox->activeSelf());
  EXPECT_EQ(Focused(), "QuitNoButton") << "the dialog starts on staying";
  // Pressing the focused No only closes the dialog; the game stays paused and the focus returns to
  // the button that opened it.
  Key(KeyCode::Space);
  EXPECT_FALSE(pause().dialogBox->activeSelf());
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Focused(), "QuitButton") << "back where the dialog was opened";
  Key(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "ResumeButton");
  Key(KeyCode::Return);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Focused(), "-") << "racing again, the arrows drive";
}

TEST_F(PauseMenuTest, TheArrowsDriveOnlyWhileNoPanelIsUp) {
  Started();
  const auto* throttle = dynamic_cast<const UIButton*>(UIManager::instance().FindControl("MoveForwardButton"));
  ASSERT_NE(throttle, nullptr);
  // This key stays down to the end of the test. The panel has to take the throttle away from it
  // and give it back on resuming, without a new key press.
  input.PressKey(KeyCode::RightArrow);
  Step(2);
  EXPECT_EQ(throttle->controlState(), UIButton::CONTROL_STATE::ACTIVE);
  BackKey();
  ASSERT_TRUE(Paused());
  Step(2);
  EXPECT_NE(throttle->controlState(), UIButton::CONTROL_STATE::ACTIVE) << "the pause panel blocks the drive buttons";
  // A held key over a blocked button is a normal state and must not write a warning to the log.
  EXPECT_FALSE(log.Contains("cannot be reached"));
  Key(KeyCode::Return);  // Resume
  ASSERT_FALSE(Paused());
  Step(2);
  EXPECT_EQ(throttle->controlState(), UIButton::CONTROL_STATE::ACTIVE) << "the held arrow drives again";
}

TEST_F(PauseMenuTest, TheQuitDialogKeepsTapsFromThePanelUnderIt) {
  Started();
  BackKey();
  ASSERT_TRUE(UIManager::instance().TapControl("QuitButton"));
  Step(2);
  ASSERT_TRUE(pause().dialogBox->activeSelf());
  // Beside the 460 x 240 dialog, on the Resume button's top strip.
  UIManager::instance().TapScreenPoint({640, 491});
  Step(2);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(pause().dialogBox->activeSelf());
  EXPECT_FALSE(UIManager::instance().TapControl("ToggleSound")) << "nor can a script reach the panel";
}

TEST_F(PauseMenuTest, APauseFromTheBackgroundIsResumedByTheBackKey) {
  Started();
  // Going to the background pauses the race, and coming back does not resume it: the panel is
  // still up afterwards, and it takes the back key to close it.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  Step();
  ASSERT_TRUE(Paused());
  BackKey();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, PanelButtonsClickOnlyWhileSoundEffectsAreOn) {
  Started();
  // Silence first, so that a playing clickFX can only come from the back key below.
  StopAllSounds();
  BackKey();
  EXPECT_TRUE(gui().clickFX->isPlaying());
  // Stopped by hand, or the first click could still be sounding when the second press is checked.
  gui().clickFX->Stop();
  Database::isSFXon = false;
  BackKey();
  EXPECT_FALSE(gui().clickFX->isPlaying());
}

TEST_F(PauseMenuTest, TheBackKeyDoesNotPauseALiveRaceOrAFinishedOne) {
  Started();
  Database::racemode = GarageManager::RaceMode::Multiplayer;
  BackKey();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(log.Contains("MULTIPLAYER : DISABLED PAUSE"));
  // Back to a single race, so that in the second half only the finished state can keep the key
  // from pausing.
  Database::racemode = GarageManager::RaceMode::Single;
  gm->isDead = gm->isFinish = true;
  BackKey();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, AsARespawnButtonThePauseButtonLiftsTheWholeVehicleWithoutPausing) {
  Started();
  Drive(1.5);
  // Chassis position and wheel offset are taken before the lift, to show that it goes straight up
  // and keeps the assembly together.
  const Vec3 before = Body();
  const Vec3 wheel = WheelOffset();
  pause().asRespawn = true;
  BackKey();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
  // One frame after the lift: the assembly is still together, high above the flat track.
  EXPECT_GT(Body().y, PauseButtonController::kRespawnHeight - 1);
  EXPECT_NEAR(Body().z, before.z, 0.5f);
  EXPECT_NEAR((WheelOffset() - wheel).magnitude(), 0, 0.1f) << "the wheels come along";
}

TEST_F(PauseMenuTest, RespawnDropsTheVehicleUprightAtRestFromTwentyMetres) {
  Started();
  Drive(1);
  // The roll makes the upright check mean something: without it the vehicle would already stand
  // level.
  gm->playerCar->transform().SetEulerAngles({0, 0, 150});  // lying on its roof
  pause().Respawn();
  // No frame runs between Respawn and these checks, so height, attitude and speeds are exactly
  // what it set, before gravity acts.
  EXPECT_FLOAT_EQ(Body().y, PauseButtonController::kRespawnHeight);
  EXPECT_NEAR(Dot(gm->playerCar->transform().up(), Vec3::up()), 1, 1e-4f);
  ExpectAtRest();
}

TEST_F(PauseMenuTest, WhereTheTrackRunsHigherRespawnDropsTheVehicleJustAboveIt) {
  Started();
  GameObject* hill = GameObject::Create("hill");
  // A box 1 high centred at y = 40 has its top at 40.5, above the normal respawn height. It is 30
  // long and centred on the vehicle's z, so it lies where the vehicle is to come down. The
  // expected height is that top plus the clearance.
  hill->AddComponent<BoxCollider>()->SetSize({20, 1, 30});
  hill->transform().SetPosition({0, 40, Body().z});
  Step();  // the hill joins the physics world
  pause().Respawn();
  EXPECT_NEAR(Body().y, 40.5f + PauseButtonController::kRespawnClearance, 1e-3f);
}

TEST_F(PauseMenuTest, UnstuckResumesAndRaisesTheVehicleHalfAMetre) {
  Started();
  BackKey();
  // Measured while paused, when the vehicle stands still. Unstuck acts at once and no frame
  // follows, so the rise can be checked to a fraction of a millimetre.
  const Vec3 before = Body();
  const Vec3 wheel = WheelOffset();
  pause().Unstuck();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(log.Contains("UNSTUCK"));
  EXPECT_NEAR(Body().y - before.y, PauseButtonController::kUnstuckLift, 1e-4f);
  EXPECT_NEAR((WheelOffset() - wheel).magnitude(), 0, 1e-4f);
}

TEST_F(PauseMenuTest, QuittingWithoutAGarageRestartsTheRaceAndMarksTheReturn) {
  // Quitting restarts the race by scene name, so the name needs a builder that can make the race
  // again.
  SceneManager::Register("TestRace", [this] { Build(); });
  SceneManager::LoadScene("TestRace");
  engine.LoadPendingScene();
  Advance(GameManager::kCountdownSeconds + 0.1);
  // Cleared here, so that finding it true later can only be the work of the quit.
  Database::isReturned = false;
  BackKey();
  ASSERT_TRUE(UIManager::instance().TapControl("QuitButton"));
  Step(2);
  ASSERT_TRUE(UIManager::instance().TapControl("QuitYesButton"));
  Step(2);
  EXPECT_TRUE(Database::isReturned);
  // The loading screen is up before the scene changes; the time advanced next lets the restart
  // happen.
  EXPECT_TRUE(gui().loadingScreen->activeSelf());
  Advance(0.1);
  EXPECT_TRUE(log.Contains("no Garage scene; restarting TestRace"));
  // Asked through instance(), because the restart has replaced the race the test began with.
  ASSERT_NE(GameManager::instance(), nullptr);
  EXPECT_FALSE(GameManager::instance()->hasStart) << "a new race counts down";
  // The pause had set this to 0, and it must not carry over: the new race's countdown needs time
  // to run.
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, TheResultPanelsButtonsBothStartTheRaceAgain) {
  SceneManager::Register("TestRace", [this] { Build(); });
  for (const char* button : {"RetryButton", "ReplayButton"}) {
    // Each button gets a race and a panel of its own, since pressing the first one has already
    // thrown its race away.
    ResultPanel panel(gui(), StartTestRace());
    panel.Show();
    // PopInItems is not called in this test, so the items are brought to full size by hand before
    // a button is tapped.
    for (const auto& item : gui().finishObjects) item->transform().SetLocalScale(Vec3::one());
    Advance(1.2);  // the panel drops in
    ASSERT_TRUE(UIManager::instance().TapControl(button)) << button;
    Advance(0.2);
    ASSERT_NE(GameManager::instance(), nullptr) << button;
    EXPECT_FALSE(GameManager::instance()->hasStart) << button << ": a new race counts down";
  }
}

TEST_F(PauseMenuTest, TheKeysLeaveTheResultPanelByEitherButton) {
  SceneManager::Register("TestRace", [this] { Build(); });
  // The keys decide which button is pressed; the name in pressed only labels a failure. Going by
  // the focus and the log checked below, RetryButton is the one that leaves for the garage and
  // ReplayButton the one that reloads the race.
  struct Case {
    std::vector<KeyCode> keys;
    const char* pressed;
    bool leaves;  // Continue leaves for the garage (here: restarts); Retry reloads the race
  };
  const Case cases[] = {{{KeyCode::Return}, "RetryButton", true},
                        {{KeyCode::RightArrow, KeyCode::Return}, "ReplayButton", false}};
  for (const Case& c : cases) {
    // Without this the garage message logged by the first case would still be there when the
    // second expects none.
    log.Clear();
    ResultPanel panel(gui(), StartTestRace());
    panel.Show();
    panel.PopInItems();  // Retry pops in before Continue
    // Long enough for the panel to drop in and the buttons to pop in, after which the focus is
    // expected on the first of them.
    Advance(2.5);
    EXPECT_EQ(Focused(), "RetryButton") << "the keys start on Continue";
    for (KeyCode key : c.keys) Key(key);
    Advance(0.2);
    ASSERT_NE(GameManager::instance(), nullptr) << c.pressed;
    EXPECT_FALSE(GameManager::instance()->hasStart) << c.pressed << ": a new race counts down";
    // Both ways end in a new race counting down, because there is no garage here, so only the log
    // tells which one was taken.
    EXPECT_EQ(log.Contains("no Garage scene"), c.leaves) << c.pressed;
  }
}

}  // namespace
