// Running another program from a test: the game binary, or this test program again.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct CommandResult {
  int exitCode = -1;  // -1 when the command did not exit normally
  std::string out;    // what it printed (the command decides whether stderr is included)
};

// Runs `command` through the shell and collects its standard output.
CommandResult RunCommand(const std::string& command);

// Starts `program` with `arguments` (no shell, its output thrown away) and returns at
// once with its process id, for tests that kill it at a chosen moment.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments);
// Waits for the process to end; its wait status.
int WaitForProgram(pid_t pid);
