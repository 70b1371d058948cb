// Tests that draw need a display: they run as a disabled child test of this same
// binary under a fresh virtual X server, and the parent test reads the verdict.
#pragma once

#include <string>

bool HaveVirtualDisplay();
// Runs the disabled tests matching `filter` under xvfb-run; expects them to pass.
void ExpectPassesUnderVirtualDisplay(const std::string& filter);
