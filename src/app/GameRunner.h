// Runs the game: headless on a virtual clock as fast as possible (tests, tools,
// benchmarks), or paced in real time. A script, when given, plays its timed actions
// through the same input path a player uses; a headless run ends by printing one JSON
// object with the run's figures and whatever the script asked to report.
#pragma once

#include <optional>

#include "app/LaunchOptions.h"
#include "app/RunScript.h"

// The process exit code: 0 after a run, 1 when the window, the renderer or a screenshot
// fails, 2 for bad input (unknown scene, bad script). The launcher adds 3 for a data
// folder another running game holds.
int RunGame(const LaunchOptions& options, const std::optional<RunScript>& script);
