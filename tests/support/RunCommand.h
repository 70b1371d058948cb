// Running another program from a test: the game binary, or this test program again.
#pragma once

#include <string>

struct CommandResult {
  int exitCode = -1;  // -1 when the command did not exit normally
  std::string out;    // what it printed (the command decides whether stderr is included)
};

// Runs `command` through the shell and collects its standard output.
CommandResult RunCommand(const std::string& command);
