// The desktop launcher: `torvique` runs the game, `torvique --headless ...` runs a
// scene on a virtual clock and prints a JSON result (see GameRunner.h).
#include <cstdio>

#include "app/GameRunner.h"
#include "app/LaunchOptions.h"
#include "app/RunScript.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = ParseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  std::optional<RunScript> script;
  if (!options->scriptPath.empty()) {
    std::string error;
    script = RunScript::Load(options->scriptPath, error);
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  return RunGame(*options, script);
}
