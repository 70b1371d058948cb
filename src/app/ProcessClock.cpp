#include "app/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The process's start in seconds after boot, from /proc/self/stat (its 22nd field, in
// clock ticks); negative when unreadable. The name in field 2 may hold spaces, so the
// count starts after its closing parenthesis.
double StartSecondsAfterBoot() {
  std::ifstream file("/proc/self/stat");
  std::string line;
  if (!std::getline(file, line)) return -1;
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 3; field < 22; ++field) fields >> skipped;  // the state up to the start time
  unsigned long long ticks = 0;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (!(fields >> ticks) || ticksPerSecond <= 0) return -1;
  return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}

double SecondsAfterBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

SteadyClock::time_point FindLaunch() {
  const SteadyClock::time_point now = SteadyClock::now();
  const double started = StartSecondsAfterBoot();
  const double age = started >= 0 ? SecondsAfterBoot() - started : 0;
  if (age < 0) return now;
  return now - std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(age));
}

// Found before main(), so the fallback is as early as this program can tell.
const SteadyClock::time_point launched = FindLaunch();

}  // namespace

std::chrono::steady_clock::time_point ProcessLaunched() { return launched; }
