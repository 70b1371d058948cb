#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "race/Database.h"

namespace {

bool ReadNumber(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// "1/60" or a plain number of seconds.
std::string ReadFrameSeconds(const std::string& text, double& seconds) {
  const auto slash = text.find('/');
  double numerator = 0;
  double denominator = 1;
  const bool readable = slash == std::string::npos
                            ? ReadNumber(text, numerator)
                            : ReadNumber(text.substr(0, slash), numerator) &&
                                  ReadNumber(text.substr(slash + 1), denominator) && denominator != 0;
  if (!readable) return "not a frame length: " + text;
  seconds = numerator / denominator;
  if (!(seconds > 0 && seconds <= 1)) return "the frame length must lie in (0, 1] seconds";
  return {};
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode) {
  LaunchOptions options;
  std::string frameDt = "1/60";
  CLI::App app{"Torvique, a side-on hill racing game"};
  app.add_flag("--headless", options.headless, "Run without window, GL or sound, as fast as possible");
  app.add_option("--scene", options.scene, "Scene to start in (default: World1; an unknown name lists the scenes)");
  app.add_option("--seconds", options.seconds, "Seconds to run on the run's clock (0: until the game quits; headless default 10)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", options.dataDir, "The app's private data folder");
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--script", options.scriptPath, "JSON script of timed actions")->check(CLI::ExistingFile);
  app.add_option("--frame-dt", frameDt, "Headless frame length in seconds, e.g. 1/60");
  app.add_option("--width", options.width, "Window width")->check(CLI::Range(320, 7680));
  app.add_option("--height", options.height, "Window height")->check(CLI::Range(240, 4320));
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
  app.add_option("--fps", options.fps, "Frame cap (0: none; vsync when the display refreshes at the cap)")
      ->check(CLI::Range(0, 1000));
  app.add_flag("--stats", options.stats, "After a windowed run, print frame times, processor share and peak memory");
  app.add_option("--bot", options.bot, "Drive the race's buttons with a bot: throttle or smart")
      ->check(CLI::IsMember({"throttle", "smart"}));
  app.add_option("--car", options.car, "Vehicle slot to race with, stored as the setting \"Car\"")
      ->check(CLI::Range(0, Database::VEHICLE_COUNT - 1));
  auto* screenshot = app.add_option("--screenshot", options.screenshot, "Draw offscreen and write this PNG, then end");
  app.add_option("--at", options.at, "Seconds on the run's clock at which --screenshot is taken")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshot);
  screenshot->excludes("--headless");
  app.add_flag("--verbose", options.verbose, "Show every log line on the console (the log file has them all)");
  app.add_flag("--list-controls", options.listControls,
               "Print the controls a script can hold and release in the scene, then end")
      ->excludes(screenshot);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e) == 0 ? 0 : 2;
    return std::nullopt;
  }
  // A listing needs no window.
  if (options.listControls) options.headless = true;
  if (options.headless && options.seconds == 0) options.seconds = 10;
  if (std::string problem = ReadFrameSeconds(frameDt, options.frameSeconds); !problem.empty()) {
    std::fprintf(stderr, "--frame-dt: %s\n", problem.c_str());
    exitCode = 2;
    return std::nullopt;
  }
  return options;
}
