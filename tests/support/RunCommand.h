// Running another program from a test: the game binary, or this test program again
// under a virtual X server.
#pragma once

#include <string>

struct CommandResult {
  int exitCode = -1;  // -1 when the command did not exit normally
  std::string out;    // what it printed (the command decides whether stderr is included)
};

// Runs `command` through the shell and collects its standard output.
CommandResult RunCommand(const std::string& command);

// The start of a command line that runs a program under a fresh virtual X server with a
// 1280x720 screen. The system's GL, D-Bus and sound libraries keep allocations to
// process exit, so a sanitizer build is told not to count those as leaks.
std::string UnderVirtualDisplay();

bool HaveVirtualDisplay();
