// The desktop half of the options screen, through the real garage: keys chosen on their
// rows drive the next race, refusals say why, "Reset keys" brings the defaults back, and
// the options live in their own store, which a restart reads back, a progress reset
// leaves alone and a damaged file cannot break.
#include <gtest/gtest.h>

#include <fstream>

#include "app/LaunchOptions.h"
#include "controls/KeyBindings.h"
#include "garage/DesktopOptionsPanel.h"
#include "progress/DesktopOptions.h"
#include "race/GameManager.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

// How long DrivenWith holds its key. The limits in the throttle test (over 5 metres for driving,
// under 0.5 for not driving) go with this time, so change them together.
constexpr double kDriveSeconds = 3;

class DesktopOptionsTest : public GarageTest {
 protected:
  void OpenOptions() {
    Open();
    Tap("OptionsButton");
    panel = FindObjectOfType<DesktopOptionsPanel>();
    ASSERT_NE(panel, nullptr);
  }
  static std::string Row(BoundControl control) { return "KeyRow" + std::string(KeyBindings::ControlId(control)); }
  // Clicks the control's row and strikes `key`.
  void Choose(BoundControl control, KeyCode key) {
    Press(Row(control));
    KeyStroke(key);
  }
  // The row is found by the enum's numeric value, so the panel must keep its rows in BoundControl
  // order. Inside this class the name hides the Shown that takes a game object.
  std::string Shown(BoundControl control) const {
    return panel->rows.at(static_cast<std::size_t>(control)).key->text;
  }
  std::string Message() const { return panel->message->text; }
  bool OptionsShown() const { return garage->optionScreen->activeSelf(); }

  // Metres World1 is driven in a few seconds with `key` held after the countdown.
  float DrivenWith(KeyCode key) {
    SceneManager::LoadScene("World1");
    // LoadScene leaves the load pending; it is carried out here, and one frame runs before the
    // race manager is looked up.
    engine.LoadPendingScene();
    Step();
    GameManager* race = GameManager::instance();
    // ASSERT cannot be used in a function that returns a value, so a missing manager is recorded
    // as a failure and the distance comes back as 0.
    EXPECT_NE(race, nullptr);
    if (!race) return 0;
    Advance(GameManager::kCountdownSeconds + 0.1);
    input.PressKey(key);
    Advance(kDriveSeconds);
    // Released so that the key is not still held when the next call measures another key in a
    // newly loaded race.
    input.ReleaseKey(key);
    return race->distancePlayer;
  }

  DesktopOptionsPanel* panel = nullptr;
};

// The default key stays a spare while no control has it: a game controller presses the
// default keys, so it keeps driving after the keyboard is rebound.
TEST_F(DesktopOptionsTest, AReboundThrottleKeyDrivesTheNextRaceAndTheOldOneOnlyWhileFree) {
  OpenOptions();
  Choose(BoundControl::Throttle, KeyCode::Space);
  EXPECT_EQ(Shown(BoundControl::Throttle), "Space");
  EXPECT_EQ(KeyBindings::Key(BoundControl::Throttle), KeyCode::Space);
  Choose(BoundControl::Brake, KeyCode::D);

  EXPECT_GT(DrivenWith(KeyCode::Space), 5.0f);
  EXPECT_GT(DrivenWith(KeyCode::RightArrow), 5.0f) << "the free default key no longer drives";
  EXPECT_LT(DrivenWith(KeyCode::D), 0.5f) << "the spare letter of the throttle still drives, though Brake has it";

  // Clears the race's objects so that the garage can be opened again in the same engine. The
  // bindings outlive this: Throttle is still on Space, which is why Brake may take Right arrow
  // next.
  engine.DestroyAllObjects(true);
  OpenOptions();
  Choose(BoundControl::Brake, KeyCode::RightArrow);
  EXPECT_LT(DrivenWith(KeyCode::RightArrow), 0.5f) << "the old throttle key drives, though Brake has it";
}

TEST_F(DesktopOptionsTest, ARowWaitsForItsKeyRefusesTakenKeysAndTheBackKeyCancels) {
  struct Case {
    BoundControl control;
    KeyCode key;
    KeyCode boundAfter;
    std::string message;
    bool stillWaiting;
  };
  // The cases share one panel and run in order, each on the bindings the earlier ones left. Up
  // arrow has to be tried before TiltForward moves to Digit1, or it would be free and no refusal
  // would come. The Escape cases rely on Back still holding Escape.
  const Case cases[] = {
      {BoundControl::Throttle, KeyCode::LeftArrow, KeyCode::RightArrow, "Left arrow is already bound to Brake", true},
      {BoundControl::Back, KeyCode::UpArrow, KeyCode::Escape, "Up arrow is already bound to Lean forward", true},
      {BoundControl::TiltBack, KeyCode::F11, KeyCode::DownArrow, "F11 switches fullscreen; choose another key", true},
      {BoundControl::Brake, KeyCode::Escape, KeyCode::LeftArrow, "", false},   // cancelled
      {BoundControl::Back, KeyCode::Escape, KeyCode::Escape, "", false},       // its own key: kept
      {BoundControl::TiltForward, KeyCode::Digit1, KeyCode::Digit1, "", false},
      {BoundControl::TiltBack, KeyCode::Return, KeyCode::Return, "", false},  // a key, not a press of the prompt
  };
  OpenOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(Row(c.control) + " + " + std::string(KeyName(c.key)));
    Choose(c.control, c.key);
    EXPECT_EQ(KeyBindings::Key(c.control), c.boundAfter);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(panel->waiting().has_value(), c.stillWaiting);
    // A waiting row shows dots while its binding stays as it was: after Left arrow is refused,
    // Throttle reads "..." but is still on Right arrow.
    EXPECT_EQ(Shown(c.control), c.stillWaiting ? "..." : std::string(KeyLabel(c.boundAfter)));
    EXPECT_TRUE(OptionsShown()) << "a key meant for a row closed the options";
    // A refusal leaves the prompt up, so it is cancelled before the next row is clicked; in the
    // other cases the key itself has ended the wait.
    if (c.stillWaiting) Press("KeyPromptCancel");
    EXPECT_FALSE(panel->waiting());
  }
}

TEST_F(DesktopOptionsTest, ResetKeysBringsEveryDefaultBackAndTheBackKeyFollowsItsBinding) {
  OpenOptions();
  Choose(BoundControl::Throttle, KeyCode::Space);
  Choose(BoundControl::Back, KeyCode::Q);
  Key(KeyCode::Q);
  EXPECT_FALSE(OptionsShown()) << "the bound back key closes the options";
  Tap("OptionsButton");
  Key(KeyCode::Escape);
  EXPECT_FALSE(OptionsShown()) << "Escape, free, no longer backs (a controller's B presses it)";
  Tap("OptionsButton");
  // Back is on Q by now, so Escape is an ordinary key and can be bound. In the table test above it
  // cancelled the row because Back still held it.
  Choose(BoundControl::Brake, KeyCode::Escape);
  Key(KeyCode::Escape);
  EXPECT_TRUE(OptionsShown()) << "Escape, given to Brake, still backs";


  Tap("ResetKeysButton");
  for (BoundControl control : kBoundControls) {
    EXPECT_EQ(KeyBindings::Key(control), KeyBindings::DefaultKey(control));
    EXPECT_EQ(Shown(control), KeyBindings::KeyLabel(control));
  }
  // The reset removes the stored entry instead of writing the default key's name into it.
  EXPECT_FALSE(DesktopOptions::Store().HasKey("KeyThrottle"));
  Key(KeyCode::Escape);
  EXPECT_FALSE(OptionsShown());
}

TEST_F(DesktopOptionsTest, TheOptionsSurviveARestartAndAProgressReset) {
  OpenOptions();
  Tap("ToggleFullscreen");
  Tap("ToggleFrameCap");  // 60 -> 120
  Tap("ToggleFrameCap");  // -> none
  Choose(BoundControl::Brake, KeyCode::LeftShift);
  EXPECT_EQ(DesktopOptions::display().frameCap, 0);
  PlayerPrefs::DeleteAll();

  // A second engine on the same data folder plays the restart, after the progress store has been
  // wiped, so the choices must come from the options' own file.
  EngineConfig config;
  config.dataDir = dataDir.string();
  Engine restarted(config);
  EXPECT_TRUE(DesktopOptions::display().fullscreen);
  EXPECT_EQ(DesktopOptions::display().frameCap, 0);
  EXPECT_EQ(KeyBindings::Key(BoundControl::Brake), KeyCode::LeftShift);
  const DesktopOptions::Display launch = DesktopOptions::ReadFile(dataDir.string());
  EXPECT_TRUE(launch.fullscreen);
  EXPECT_EQ(launch.frameCap, 0);
}

// Builds an argv as main would get it, with a program name as argument 0. The pointers refer into
// this function's own copy of the strings and are taken after the insert, which may move them;
// they hold until the parse returns.
std::optional<LaunchOptions> Launch(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "torvique");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  int exitCode = 0;
  return ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
}

// The launcher passes what the command line names to UseForThisRun; the rest is stored.
TEST_F(EngineTest, ACommandLineChoiceHoldsForItsRunAndIsNeverStored) {
  DesktopOptions::SetFrameCap(120);
  DesktopOptions::SetFullscreen(true);
  // Zero is a real choice here (no frame cap), so it must arrive as an optional holding 0,
  // distinct from the empty optional of a run without the option.
  const auto given = Launch({"--fps", "0", "--windowed"});
  const auto unsaid = Launch({});
  ASSERT_TRUE(given && unsaid);
  EXPECT_EQ(given->fps, 0);
  EXPECT_EQ(given->fullscreen, false);
  EXPECT_FALSE(unsaid->fps || unsaid->fullscreen) << "an option not given must not override the stored one";
  EXPECT_EQ(Launch({"--fullscreen"})->fullscreen, true);

  DesktopOptions::UseForThisRun(given->fullscreen, given->fps);
  EXPECT_EQ(DesktopOptions::display().frameCap, 0);
  EXPECT_FALSE(DesktopOptions::display().fullscreen);
  // Read from the file, past the override: display() now says 0 and windowed, while the file still
  // holds 120 and fullscreen.
  const DesktopOptions::Display stored = DesktopOptions::ReadFile(dataDir.string());
  EXPECT_EQ(stored.frameCap, 120);
  EXPECT_TRUE(stored.fullscreen);
}

class DamagedOptionsTest : public EngineTest {
 protected:
  std::string StorePath() const { return (dataDir / DesktopOptions::kFileName).string(); }
  // Asking for every option is also what makes bad values get logged, so the tests call this
  // before they look at the log.
  void ExpectDefaults() {
    EXPECT_EQ(DesktopOptions::display().fullscreen, DesktopOptions::kDefaultFullscreen);
    EXPECT_EQ(DesktopOptions::display().frameCap, DesktopOptions::kDefaultFrameCap);
    for (BoundControl control : kBoundControls) {
      EXPECT_EQ(KeyBindings::Key(control), KeyBindings::DefaultKey(control)) << KeyBindings::ControlId(control);
    }
  }
};

TEST_F(DamagedOptionsTest, AFileThatIsNoDatabaseGivesTheDefaults) {
  std::ofstream(StorePath(), std::ios::binary) << "not a database, only some words and \x01\x02\x03 bytes";
  ExpectDefaults();
  EXPECT_FALSE(log.lines().empty()) << "the damaged file was not reported";
}

TEST_F(DamagedOptionsTest, UnreadableValuesGiveTheirDefaultsWithALogLine) {
  struct Case {
    const char* what;
    void (*write)(SettingsStore&);
  };
  // Each case must end in defaults for all options. F11 is a real key but is kept for fullscreen,
  // so it is as unusable as "Warp"; with Space stored for two controls, neither of them gets it.
  const Case cases[] = {
      {"out of range", [](SettingsStore& s) { s.SetInt("FrameCap", 75); s.SetInt("Fullscreen", 7); }},
      {"wrong types", [](SettingsStore& s) { s.SetString("FrameCap", "60"); s.SetFloat("Fullscreen", 1); }},
      {"unknown keys", [](SettingsStore& s) { s.SetString("KeyThrottle", "Warp"); s.SetString("KeyBack", "F11"); }},
      {"a key bound twice", [](SettingsStore& s) { s.SetString("KeyThrottle", "Space"); s.SetString("KeyBrake", "Space"); }},
      {"a key name as a number", [](SettingsStore& s) { s.SetInt("KeyTiltBack", 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder per case keeps one case's bad values out of the next. The case's text is the folder
    // name, so it must be unique and valid as one.
    const std::filesystem::path folder = dataDir / c.what;
    std::filesystem::create_directories(folder);
    {
      // The inner scope closes this store before the engine below works on the same folder.
      SettingsStore store((folder / DesktopOptions::kFileName).string());
      c.write(store);
    }
    EngineConfig config;
    config.dataDir = folder.string();
    Engine restarted(config);
    // Cleared once the engine is up, so that lines from its start cannot satisfy the check below;
    // the report has to come from reading the options.
    log.Clear();
    ExpectDefaults();
    EXPECT_FALSE(log.lines().empty()) << "nothing said what was wrong";
  }
}

}  // namespace
