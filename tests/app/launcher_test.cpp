// End to end: the real `torvique --headless` binary with scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ghost/GhostFile.h"
#include "platform/gcc_string_warnings.h"
#include "platform/settings.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;


class LauncherTest : public ::testing::Test {
 protected:
  std::string WriteScript(const std::string& text) {
    const fs::path path = dir_ / "script.json";
    std::ofstream(path) << text;
    return path.string();
  }

  CommandResult Run(const std::string& arguments) {
    return RunCommand(std::string(TORVIQUE_BINARY) + " --headless --data-dir " + (dir_ / "data").string() + " " +
                      arguments + " 2>&1");
  }

  static nlohmann::json LastJsonLine(const std::string& out) {
    const auto start = out.rfind("\n{");
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
  }

  fs::path dataDir() const { return dir_ / "data"; }

 private:
  ScratchFolder dir_{"launch"};
};

TEST_F(LauncherTest, DemoRunPrintsTheFiguresAndTheScriptPressesTheButton) {
  const auto script = WriteScript(R"({"actions": [
    {"at": 0.5, "hold": "PressMe"}, {"at": 0.8, "release": "PressMe"},
    {"at": 1.0, "report": "demo.presses"}, {"at": 1.2, "key": "Escape"}, {"at": 1.5, "report": "scene"}]})");
  const CommandResult run = Run("--scene Demo --seconds 2 --script " + script);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto result = LastJsonLine(run.out);
  EXPECT_EQ(result["frames"], 120);
  EXPECT_NEAR(result["gameTime"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(result["scene"], "Demo");
  EXPECT_EQ(result["reports"][0]["value"], 1);
  EXPECT_EQ(result["reports"][1]["value"], "Demo");
  EXPECT_EQ(result["values"]["demo.ticks"], 1);
  for (const char* key : {"wallTime", "logLines", "unscaledTime"}) EXPECT_TRUE(result.contains(key)) << key;
}

TEST_F(LauncherTest, KeysAloneWorkThePauseMenuAndItsQuitDialog) {
  // Pause, walk to Home, open the dialog, say No (its first focus), walk back up to
  // Resume and press it: game time stands still from 2 s to 3.4 s.
  const auto script = WriteScript(R"({"actions": [
    {"at": 2.0, "key": "Escape"}, {"at": 2.2, "key": "DownArrow"}, {"at": 2.4, "key": "RightArrow"},
    {"at": 2.6, "key": "Return"}, {"at": 2.8, "key": "Space"}, {"at": 3.0, "key": "UpArrow"},
    {"at": 3.4, "key": "Return"}]})");
  const CommandResult run = Run("--scene TestTrack --car 1 --seconds 5 --script " + script);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto result = LastJsonLine(run.out);
  // Yes would have restarted the race at 2.8 s, a missed key kept it paused to the end.
  EXPECT_NEAR(result["gameTime"].get<double>(), 5 - 1.4, 0.05);
}

TEST_F(LauncherTest, BadInputIsRefusedWithThePlaceAndNothingRuns) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"{\"actions\": [\n  {\"at\": 1, \"hold\": }\n]}", "line 2"},
      {R"({"actions": [{"at": 1, "hold": "PressMe"}, {"at": 2, "jump": "x"}]})", "action 2: unknown action \"jump\""},
      {R"({"actions": [{"at": 1, "hold": "Throtle"}]})", "action 1: unknown control \"Throtle\""},
      {R"({"actions": [{"at": 1, "key": "Hyper"}]})", "action 1: unknown key \"Hyper\""},
      {R"({"actions": [{"at": 1, "load": "World9"}]})", "action 1: unknown scene \"World9\""},
      {R"({"actions": [{"at": 1, "report": "nonsense"}]})", "action 1: unknown value \"nonsense\""},
      {R"({"actions": [{"hold": "PressMe"}]})", "action 1: \"at\""},
  };
  for (const auto& c : cases) {
    const CommandResult run = Run("--scene Demo --script " + WriteScript(c.script));
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"frames\""), std::string::npos) << "ran anyway: " << c.script;
  }
}

TEST_F(LauncherTest, UnknownSceneOnTheCommandLineIsRefusedWithTheSceneNames) {
  const CommandResult run = Run("--scene Nowhere");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("unknown scene \"Nowhere\"; the scenes are Boot, Demo, Garage, Splash, TestTrack, Tutorial, World1, World2, World3, World4, World5"),
            std::string::npos)
      << run.out;
}

// A plain launch opens the splash's first stage; a named scene or level is raced
// directly, and both spellings of an option work (scripts/play hands its arguments on
// as they are typed).
TEST_F(LauncherTest, TheSceneIsTheSplashUnlessOneIsNamedInEitherSpelling) {
  const struct {
    const char* options;
    const char* scene;
  } cases[] = {
      {"", "Boot"},
      {"--scene Garage", "Garage"},
      {"--scene World3", "World3"},
      {"--scene=World3", "World3"},
      {"--scene=Demo", "Demo"},
      {"--level 4", "World4"},
      {"--level 4 --scene World2", "World2"},
  };
  for (const auto& c : cases) {
    const CommandResult run = Run(std::string("--seconds 0.5 ") + c.options);
    ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << run.out;
    EXPECT_EQ(LastJsonLine(run.out)["scene"], c.scene) << c.options;
  }
}

// Every control listed for a race is one a script may hold and release, the drive
// buttons among them, and listing runs nothing.
TEST_F(LauncherTest, TheListedControlsAreTheOnesAScriptCanPress) {
  const CommandResult list = RunCommand(std::string(TORVIQUE_BINARY) + " --data-dir " + dataDir().string() +
                                        " --scene World1 --list-controls 2>/dev/null");
  ASSERT_EQ(list.exitCode, 0) << list.out;
  EXPECT_EQ(list.out.find("\"frames\""), std::string::npos) << "ran anyway";
  std::vector<std::string> names;
  std::istringstream lines(list.out);
  for (std::string name; std::getline(lines, name);) names.push_back(name);
  for (const char* drive : {"MoveForwardButton", "MoveReverseButton", "TiltBackButton", "TiltFrontButton", "PauseButton"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), drive), names.end()) << drive << " not in\n" << list.out;
  }
  nlohmann::json actions = nlohmann::json::array();
  for (const std::string& name : names) {
    actions.push_back({{"at", 0.1}, {"hold", name}});
    actions.push_back({{"at", 0.2}, {"release", name}});
  }
  const CommandResult run = Run("--scene World1 --seconds 0.5 --script " + WriteScript(nlohmann::json{{"actions", actions}}.dump()));
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

// The game's own lines (the ground detector's threshold, twice a race) go to the log file
// in the data folder; the console shows the sound line, and everything when asked.
TEST_F(LauncherTest, TheConsoleShowsTheSoundLineAndTheLogFileEveryLine) {
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose);
    fs::remove_all(dataDir());
    const CommandResult run = Run(std::string("--scene World1 --seconds 0.5") + (verbose ? " --verbose" : ""));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("sound: null backend"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Impact Treshold") != std::string::npos, verbose) << run.out;
    std::ifstream file(dataDir() / "torvique.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Impact Treshold"), std::string::npos) << log;
    EXPECT_NE(log.find("sound: null backend"), std::string::npos) << log;
  }
}

TEST_F(LauncherTest, ABotRaceOnTheTestTrackPrintsTheRaceFigures) {
  const CommandResult run = Run("--scene TestTrack --car 1 --bot smart --seconds 3 --script " +
                            WriteScript(R"({"actions": [{"at": 2, "report": "topSpeed"}]})"));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto result = LastJsonLine(run.out);
  EXPECT_EQ(result["scene"], "TestTrack");
  for (const char* key : {"distance", "topSpeed", "gas", "isDead", "loseState"}) {
    EXPECT_TRUE(result["values"].contains(key)) << key << " in " << result["values"].dump();
  }
  EXPECT_GT(result["reports"][0]["value"].get<double>(), 0);  // the bot watches the chassis
  // Stored before the scene loaded, as the garage stores it.
  EXPECT_EQ(platform::SettingsStore((dataDir() / "settings.sqlite3").string()).GetInt("Car", -1), 1);
}

TEST_F(LauncherTest, TheRaceDoesNotDependOnTheFrameRate) {
  // Physics steps at its fixed rate however often frames come, so the same throttle
  // race at 30 and at 144 frames per second ends at (almost) the same place.
  double distances[2] = {};
  const char* frameTimes[2] = {"1/30", "1/144"};
  for (int i = 0; i < 2; ++i) {
    const CommandResult run = Run(std::string("--scene TestTrack --car 0 --bot throttle --seconds 25 --frame-dt ") + frameTimes[i]);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    distances[i] = LastJsonLine(run.out)["values"]["distance"].get<double>();
  }
  EXPECT_GT(distances[0], 100);
  EXPECT_NEAR(distances[1], distances[0], distances[0] * 0.01);
}

// A whole World1 run: the bot drives until the run ends, the result panel pays out, and
// the figures agree with each other and with the panel's lines.
TEST_F(LauncherTest, ABotRaceOnWorldOneReportsTheWholeRun) {
  const CommandResult run = Run("--scene World1 --car 0 --bot smart --seconds 300");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto values = LastJsonLine(run.out)["values"];
  for (const char* key : {"distance", "coinsCollected", "diamonds", "stage", "airtimeBonus", "flips", "cash",
                          "loseStateName", "result.distance", "result.coins", "result.diamonds", "result.status"}) {
    ASSERT_TRUE(values.contains(key)) << key << " in " << values.dump();
  }
  const double metres = values["distance"].get<double>();
  EXPECT_GT(metres, 300);
  EXPECT_EQ(values["stage"], static_cast<int>(metres / 500));
  EXPECT_GT(values["coinsCollected"].get<int>(), 0);
  for (const char* key : {"diamonds", "airtimeBonus", "flips"}) EXPECT_GE(values[key].get<int>(), 0) << key;
  EXPECT_EQ(values["cash"].get<int>(),
            values["coinsCollected"].get<int>() + values["airtimeBonus"].get<int>() + 50 * values["flips"].get<int>());
  EXPECT_TRUE(values["isFinish"].get<bool>());
  const std::string lose = values["loseStateName"];
  EXPECT_TRUE(lose == "Fuel" || lose == "Crash" || lose == "Drown") << lose;
  EXPECT_EQ(values["result.status"], lose == "Fuel" ? "FuelOut" : "Crashed");
  EXPECT_EQ(values["result.distance"], "  " + std::to_string(static_cast<int>(metres)) + "m");
  GCC_STRING_FALSE_POSITIVE_BEGIN
  EXPECT_EQ(values["result.coins"], "+" + std::to_string(values["cash"].get<int>()) + " Coins");
  EXPECT_EQ(values["result.diamonds"], "+" + std::to_string(values["diamonds"].get<int>()) + " Diamonds");
  GCC_STRING_FALSE_POSITIVE_END
  EXPECT_EQ(platform::SettingsStore((dataDir() / "settings.sqlite3").string()).GetInt("Cash", -1), values["cash"]);
}

// The mode chosen on the command line is the garage's: a Ghost race after a record
// run replays it, and a Single race replays nothing.
TEST_F(LauncherTest, AGhostRaceChosenOnTheCommandLineReplaysTheRecordRun) {
  const CommandResult record = Run("--mode single --level 1 --car 0 --bot smart --seconds 300");
  ASSERT_EQ(record.exitCode, 0) << record.out;
  const auto recorded = LastJsonLine(record.out)["values"];
  ASSERT_TRUE(recorded["isFinish"].get<bool>());
  EXPECT_EQ(recorded["ghostSamples"], 0);
  const struct {
    const char* mode;
    bool replays;
  } cases[] = {{"ghost", true}, {"single", false}};
  for (const auto& c : cases) {
    const CommandResult race = Run(std::string("--level 1 --car 0 --seconds 2 --mode ") + c.mode);
    ASSERT_EQ(race.exitCode, 0) << race.out;
    const auto values = LastJsonLine(race.out)["values"];
    EXPECT_EQ(values["opponentBeaten"], false) << c.mode;
    EXPECT_EQ(values["currentEnemy"], 0) << c.mode;
    if (c.replays) {
      EXPECT_TRUE(values["opponent"].is_string()) << c.mode;
      EXPECT_EQ(values["ghostSamples"], recorded["recordedSamples"]) << c.mode;
      EXPECT_FLOAT_EQ(values["ghostDistance"].get<float>(), recorded["distance"].get<float>()) << c.mode;
    } else {
      EXPECT_EQ(values["ghostSamples"], 0) << c.mode;
      EXPECT_TRUE(values["ghostDistance"].is_null()) << c.mode;
      EXPECT_TRUE(values["opponent"].is_null()) << c.mode;
    }
  }
}

// A script chooses the mode for the scene it loads next, as the garage does.
TEST_F(LauncherTest, AScriptChoosesTheModeOfTheRaceItLoads) {
  const CommandResult record = Run("--level 1 --car 0 --bot smart --seconds 300");
  ASSERT_EQ(record.exitCode, 0) << record.out;
  const auto recorded = LastJsonLine(record.out)["values"];
  ASSERT_GT(recorded["recordedSamples"].get<int>(), 0);
  const std::string script = WriteScript(R"({"actions": [{"at": 0.5, "mode": "ghost"}, {"at": 0.5, "load": "World1"}]})");
  const CommandResult race = Run("--level 1 --car 0 --seconds 2 --script " + script);
  ASSERT_EQ(race.exitCode, 0) << race.out;
  EXPECT_EQ(LastJsonLine(race.out)["values"]["ghostSamples"], recorded["recordedSamples"]);
}

// A live race finds no partner and races a bot, a rival of the level; the electric bike
// out-runs the weakest rival (the one seed 21 draws) and the race end pays the win's
// count-up and the live-race reward.
TEST_F(LauncherTest, ALiveRaceAgainstABotIsWonAndPaysTheLiveRaceReward) {
  const CommandResult run = Run("--mode multiplayer --level 1 --car 23 --bot smart --seed 21 --seconds 120");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto values = LastJsonLine(run.out)["values"];
  EXPECT_EQ(values["versusBot"], true);
  ASSERT_TRUE(values["opponent"].is_string()) << values.dump();
  EXPECT_GT(values["ghostSamples"].get<int>(), 0);
  EXPECT_GT(values["distance"].get<double>(), values["ghostDistance"].get<double>());
  EXPECT_EQ(values["opponentBeaten"], true);
  EXPECT_EQ(values["result.status"], "Win");
  const int stages = values["stage"].get<int>() + 1;
  const int reward = stages * 250;
  EXPECT_EQ(values["result.reward"], "Reward (" + std::to_string(stages) + " x 250) = " + std::to_string(reward) + " coins");
  const int countUp = 200;
  EXPECT_EQ(values["cash"].get<int>(), values["coinsCollected"].get<int>() + values["airtimeBonus"].get<int>() +
                                           50 * values["flips"].get<int>() + countUp + reward);
  EXPECT_EQ(platform::SettingsStore((dataDir() / "settings.sqlite3").string()).GetInt("Cash", -1), values["cash"]);
}

// After a record run, a script presses the result panel's "Race your new ghost": the
// same level restarts in Ghost mode against the run just saved.
TEST_F(LauncherTest, AScriptRacesTheNewGhostFromTheResultPanel) {
  const std::string script = WriteScript(R"({"actions": [
    {"at": 250, "hold": "RaceGhostButton"}, {"at": 250.2, "release": "RaceGhostButton"}]})");
  const CommandResult run = Run("--mode single --level 1 --car 0 --bot smart --seconds 252 --script " + script);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::string error;
  const auto saved = ghost_file::Load((dataDir() / "ghost0.txt").string(), &error);
  ASSERT_TRUE(saved) << error;
  const auto values = LastJsonLine(run.out)["values"];
  EXPECT_EQ(values["isFinish"], false) << "a new race runs";
  EXPECT_EQ(values["ghostSamples"], saved->size()) << "against the record run";
  EXPECT_EQ(values["opponent"], saved->vehicleName);
}

// The rival table reads every shipped recording through the game's own reader: one row
// per world and tier, each naming its vehicle, in the ladder's order.
TEST_F(LauncherTest, TheRivalTableHasARowForEveryWorldAndTier) {
  const CommandResult run = RunCommand(std::string(TORVIQUE_BINARY) + " --rival-table 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) {
    if (line.rfind("| World", 0) == 0 && line.rfind("| World |", 0) != 0) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 5u * 8u) << run.out;
  for (int world = 1; world <= 5; ++world) {
    for (int tier = 0; tier < 8; ++tier) {
      const std::string& row = rows[static_cast<std::size_t>((world - 1) * 8 + tier)];
      EXPECT_EQ(row.rfind("| World" + std::to_string(world) + " | " + std::to_string(tier) + " | ", 0), 0u) << row;
      EXPECT_EQ(row.find("no recording"), std::string::npos) << row;
    }
  }
}

TEST_F(LauncherTest, BadBotAndCarOptionsAreRefused) {
  for (const char* options :
       {"--bot sleepy", "--car 30", "--car -2", "--car x", "--mode duel", "--mode", "--level 0", "--level 6"}) {
    const CommandResult run = Run(std::string("--scene TestTrack ") + options);
    EXPECT_EQ(run.exitCode, 2) << options << "\n" << run.out;
    EXPECT_EQ(run.out.find("\"frames\""), std::string::npos) << "ran anyway: " << options;
  }
}

// --- Outside input that would abort or hang a run: refused with status 2 ---

TEST_F(LauncherTest, ScriptsAndNumbersNoRunCanUseAreRefusedBeforeAnythingRuns) {
  const std::string pipe = (fs::path(WriteScript("")).parent_path() / "pipe.json").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string options;
    const char* message;
  } cases[] = {
      {"--script " + WriteScript(R"({"actions": [{"at": 1e400, "report": "scene"}]})"),
       "script.json: line 1, column 24: not valid JSON (number out of range: 1e400)"},
      {"--script " + pipe, "pipe.json: is a named pipe (FIFO), not a file"},
      {"--seconds nan", "--seconds: must be a number in [0, 86400], not nan"},
      {"--frame-dt 1e-300", "--frame-dt: the frame length must lie in [0.0001, 1] seconds, not 1e-300"},
  };
  for (const auto& c : cases) {
    const CommandResult run = Run(c.options);
    EXPECT_EQ(run.exitCode, 2) << c.options << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"frames\""), std::string::npos) << "ran anyway: " << c.options;
  }
}

}  // namespace
