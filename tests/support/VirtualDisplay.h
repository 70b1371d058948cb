// Tests that draw need a display: the game binary, or a disabled child test of this
// same binary, runs under a fresh virtual X server and the parent test reads the verdict.
#pragma once

#include <string>

bool HaveVirtualDisplay();
// The start of a command line that runs a program under a fresh virtual X server with a
// 1280x720 screen. The system's GL, D-Bus and sound libraries keep allocations to
// process exit, so a sanitizer build is told not to count those as leaks.
std::string UnderVirtualDisplay();
// Runs the disabled tests matching `filter` under xvfb-run; expects them to pass.
void ExpectPassesUnderVirtualDisplay(const std::string& filter);
