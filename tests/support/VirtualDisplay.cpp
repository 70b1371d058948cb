/*
 * Runs tests that draw by starting this same test binary again under xvfb-run and reading its exit
 * code and output.
 */
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/RunCommand.h"

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string UnderVirtualDisplay() { return "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' "; }

void ExpectPassesUnderVirtualDisplay(const std::string& filter) {
  const CommandResult run = RunCommand(UnderVirtualDisplay() + std::filesystem::read_symlink("/proc/self/exe").string() +
                                       " --gtest_also_run_disabled_tests --gtest_filter=" + filter + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // The exit code alone is not enough, since gtest can also succeed when the filter matches
  // nothing; the summary must report one passed test.
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}
