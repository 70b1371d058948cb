/*
 * Turns argv into a LaunchOptions, or into an exit code when no run should follow. DescribeOptions
 * binds the options to fields of a ReadOptions that ParseLaunchOptions keeps on its stack, so
 * CLI11 writes the values straight into place and refuses those outside their range while it
 * parses. What one option alone can't settle comes after the parse: whether a display option was
 * given at all, the length of a headless run, the scene a level stands for. The frame length is
 * held as text until then, so a mistake in it is reported only once the rest has parsed.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>

#include "app/ManPage.h"
#include "app/RaceModeChoice.h"
#include "build_version.h"
#include "race/Database.h"

namespace {

// std::stod stops at the first character it can't use, so the count of characters read must match
// the whole text: "10s" is refused. Text with no number, or one too large for a double, throws and
// also gives false. "nan" and "inf" do count as numbers here, so callers need a range check as
// well. `value` may have changed even when the result is false.
bool ReadNumber(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Longest run, and latest screenshot, on the run's clock: a day.
constexpr double kMaxRunSeconds = 24 * 60 * 60;
// Shortest headless frame (ten thousand frames a second of game time) and the longest.
constexpr double kMinFrameSeconds = 1e-4;
constexpr double kMaxFrameSeconds = 1;

bool Between(double value, double min, double max) { return value >= min && value <= max; }  // false for NaN

std::string RangeText(double min, double max) {
  std::ostringstream text;
  text << "[" << min << ", " << max << "]";
  return text.str();
}

// CLI11's Range lets "nan" through (every comparison with NaN is false); this asks for
// a number inside the range instead.
CLI::Validator NumberBetween(double min, double max) {
  // CLI11 takes an empty string as a pass and other text as the error message. The limits are
  // captured by value because the validator outlives this call.
  return CLI::Validator(
      [min, max](std::string& input) -> std::string {
        double value = 0;
        if (ReadNumber(input, value) && Between(value, min, max)) return {};
        return "must be a number in " + RangeText(min, max) + ", not " + input;
      },
      "NUMBER in " + RangeText(min, max));
}

// "1/60" or a plain number of seconds.
std::string ReadFrameSeconds(const std::string& text, double& seconds) {
  // "1/60" is read as 1 and 60 and gives about 0.0167. In "1/2/3" the part after the first slash
  // is "2/3", which ReadNumber refuses.
  const auto slash = text.find('/');
  double numerator = 0;
  double denominator = 1;
  const bool readable = slash == std::string::npos
                            ? ReadNumber(text, numerator)
                            : ReadNumber(text.substr(0, slash), numerator) &&
                                  ReadNumber(text.substr(slash + 1), denominator) && denominator != 0;
  if (!readable) return "not a frame length: " + text;
  seconds = numerator / denominator;
  // `seconds` is already written when this check fails, so the returned text, empty for success,
  // decides whether it may be used. "1/20000" gives 0.00005 and is refused as too short.
  if (!Between(seconds, kMinFrameSeconds, kMaxFrameSeconds)) {
    return "the frame length must lie in " + RangeText(kMinFrameSeconds, kMaxFrameSeconds) + " seconds, not " + text;
  }
  return {};
}

constexpr const char* kProgramSummary = "Torvique, a side-on hill racing game";

// What the command line fills in before it becomes LaunchOptions.
struct ReadOptions {
  LaunchOptions options;
  std::string frameDt = "1/60";
  // These two are plain values where LaunchOptions has optionals; whether they were given is asked
  // of the parser afterwards.
  bool fullscreen = false;
  int fps = 0;
  bool manPage = false;
};

// The one option table: the parser, --help and the manual page all read it.
void DescribeOptions(CLI::App& app, ReadOptions& read) {
  // The parser keeps references to these fields, so `read` must outlive the parse.
  LaunchOptions& options = read.options;
  app.set_version_flag("--version", "torvique " + std::string(kBuildVersion), "Print the version, then end");
  app.add_flag("--headless", options.headless, "Run without window, GL or sound, as fast as possible");
  app.add_option("--scene", options.scene, "Scene to start in (default: World1; an unknown name lists the scenes)");
  app.add_option("--seconds", options.seconds, "Seconds to run on the run's clock (0: until the game quits; headless default 10)")
      ->check(NumberBetween(0, kMaxRunSeconds));
  // needs() looks the name up among the options added so far, so --headless has to be added before
  // this one.
  app.add_flag("--until-race-end", options.untilRaceEnd,
               "Headless: end the run as soon as the race ends (crash, fuel, finish), still within --seconds")
      ->needs("--headless");
  app.add_option("--data-dir", options.dataDir,
                 "The app's private data folder, which then keeps the desktop options too (default: "
                 "$XDG_DATA_HOME/torvique, the options in $XDG_CONFIG_HOME/torvique)");
  app.add_option("--cloud-dir", options.cloudDir,
                 "The cloud save's folder, which games on other data folders may share (default: \"cloud\" in "
                 "the data folder, $XDG_DATA_HOME/torvique/cloud without --data-dir)");
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--script", options.scriptPath, "JSON script of timed actions")->check(CLI::ExistingFile);
  app.add_option("--frame-dt", read.frameDt, "Headless frame length in seconds, e.g. 1/60");
  app.add_option("--width", options.width, "Window width")->check(CLI::Range(320, 7680));
  app.add_option("--height", options.height, "Window height")->check(CLI::Range(240, 4320));
  // The "!" makes --windowed store false in the same field, and both spellings count as one
  // option.
  app.add_flag("--fullscreen,!--windowed", read.fullscreen,
               "Start in fullscreen, or in a window (default: as last chosen in the options)");
  app.add_option("--fps", read.fps,
                 "Frame cap for this run (0: none; vsync when the display refreshes at the cap; default: as chosen "
                 "in the options, 60 at first)")
      ->check(CLI::Range(0, 1000));
  app.add_flag("--stats", options.stats, "After a windowed run, print frame times, processor share and peak memory");
  app.add_option("--bot", options.bot, "Drive the race's buttons with a bot: throttle or smart")
      ->check(CLI::IsMember({"throttle", "smart"}));
  // Slots count from 0, so the -1 that means "keep the stored car" can't be typed.
  app.add_option("--car", options.car, "Vehicle slot to race with, stored as the setting \"Car\"")
      ->check(CLI::Range(0, Database::VEHICLE_COUNT - 1));
  app.add_option("--mode", options.mode, "Race mode of the race, as the garage sets it: single, ghost, battle or multiplayer")
      ->check(CLI::IsMember(std::vector<std::string>(kRaceModeNames.begin(), kRaceModeNames.end())));
  app.add_option("--level", options.level, "Level to race, 1 to 5: the scene World<level> unless --scene names one")
      ->check(CLI::Range(1, Database::LEVEL_COUNT));
  auto* screenshot = app.add_option("--screenshot", options.screenshot, "Draw offscreen and write this PNG, then end");
  app.add_option("--at", options.at, "Seconds on the run's clock at which --screenshot is taken")
      ->check(NumberBetween(0, kMaxRunSeconds))
      ->needs(screenshot);
  screenshot->excludes("--headless");
  app.add_flag("--verbose", options.verbose, "Show every log line on the console (the log file has them all)");
  app.add_flag("--list-controls", options.listControls,
               "Print the controls a script can hold and release in the scene, then end")
      ->excludes(screenshot);
  app.add_flag("--rival-table", options.rivalTable,
               "Print the shipped rival ladders (world, tier, vehicle, distance, duration), then end");
  app.add_flag("--price-table", options.priceTable,
               "Print the prices and coin rewards as JSON (for the balance tools), then end");
  // For the build, which installs the manual page it prints; not for players.
  app.add_flag("--man", read.manPage, "Print the manual page (roff), then end")->group("");
}

}  // namespace

// `exitCode` is written only when nothing is returned.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode) {
  ReadOptions read;
  CLI::App app{kProgramSummary};
  DescribeOptions(app, read);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive as exceptions, with code 0. exit() prints the text or the
    // error message, and CLI11's various error codes all become 2.
    exitCode = app.exit(e) == 0 ? 0 : 2;
    return std::nullopt;
  }
  if (read.manPage) {
    std::fputs(ManPage(app, kBuildVersion).c_str(), stdout);
    exitCode = 0;
    return std::nullopt;
  }
  LaunchOptions& options = read.options;
  if (app.count("--fullscreen") > 0) options.fullscreen = read.fullscreen;  // either spelling
  // Counting keeps "--fps 0", no cap, apart from no --fps at all, which leaves the stored cap in
  // force.
  if (app.count("--fps") > 0) options.fps = read.fps;
  // A listing needs no window.
  if (options.listControls) options.headless = true;
  // Comes after the listing has switched to headless. A typed 0 is treated like the default, so a
  // headless run gets 10 seconds either way.
  if (options.headless && options.seconds == 0) options.seconds = 10;
  // "--level 3" gives "World3"; a scene named outright wins over the level.
  if (options.scene.empty() && options.level > 0) options.scene = "World" + std::to_string(options.level);
  // The default "1/60" takes this path too, so frameSeconds is set here on every run.
  if (std::string problem = ReadFrameSeconds(read.frameDt, options.frameSeconds); !problem.empty()) {
    std::fprintf(stderr, "--frame-dt: %s\n", problem.c_str());
    exitCode = 2;
    return std::nullopt;
  }
  return options;
}
