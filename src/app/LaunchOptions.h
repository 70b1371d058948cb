// The launcher's command line, turned into plain values. The game itself reads no
// options: the launcher hands these to the engine and the runners.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
  bool headless = false;
  std::string scene;              // empty: the game's first scene (World1)
  double seconds = 0;             // run length on the run's clock; 0: until the game quits
  bool untilRaceEnd = false;      // headless: the run also ends as soon as the race's end begins
  std::string dataDir;            // empty: the XDG data folder
  // The cloud folder, which data folders may share; empty: "cloud" in the data folder
  // (for the XDG data folder, the XDG cloud folder of platform/local/local_services.h).
  std::string cloudDir;
  std::uint32_t seed = 1;
  std::string scriptPath;
  double frameSeconds = 1.0 / 60.0;  // headless virtual frame length
  int width = 1280;
  int height = 720;
  // Given on the command line, these win over the stored desktop options for this run.
  std::optional<bool> fullscreen;
  std::optional<int> fps;         // frame cap of a real-time run; 0: none
  bool stats = false;             // print frame times, processor share and peak memory after a windowed run
  std::string bot;                // headless driver: "throttle" or "smart"; empty: none
  int car = -1;                   // vehicle slot stored as "Car" before the scene loads; -1: keep
  std::string screenshot;         // PNG to write of the moment `at`, drawn offscreen; empty: none
  double at = 0;                  // seconds on the run's clock when the screenshot is taken
  std::string mode;               // race mode set as the garage would: single, ghost, battle, multiplayer; empty: keep
  int level = 0;                  // 1..5: the race scene "World" + level when no scene is named; 0: none
  bool verbose = false;           // the console shows every log line, not only notices, warnings and errors
  bool listControls = false;      // print the controls a script can press in the scene, then end
  bool rivalTable = false;        // print the shipped rival ladders as a table, then end
  bool priceTable = false;        // print the prices and coin rewards as JSON, then end
};

// Parsed options, or nothing when the command line is wrong or asks for help; `exitCode`
// is then what main returns (0 for --help, 2 for a mistake, after a message).
std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode);
