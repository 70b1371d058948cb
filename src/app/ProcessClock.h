// How long the process has been running, counted from its launch (the fork that made it,
// before the program and its libraries were loaded), so a time "to the first picture"
// includes the dynamic linking and static set-up that main() never sees. The system
// counts the start in clock ticks (a hundredth of a second), so a time measured from it
// is up to one tick long, never short.
#pragma once

#include <chrono>

// When the process was launched, on the steady clock. Falls back to the first call
// (made early, from a static initialiser) where the system does not say.
std::chrono::steady_clock::time_point ProcessLaunched();
