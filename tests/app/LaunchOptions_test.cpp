// The launcher's command line: numbers that would hang or stall a run (NaN, infinity,
// a frame of 1e-300 seconds) are refused with exit status 2 before anything starts.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the numeric launch options from both sides of their limits without starting a game. Parse
// turns a list of strings into an argc/argv pair, runs ParseLaunchOptions on it and hands back
// both results. A refusal must show in each of them: no options, and exit status 2. Accepted input
// must yield options, whose values are then compared with what was typed.
struct Parsed {
  std::optional<LaunchOptions> options;
  int exitCode = -1;
};

Parsed Parse(std::vector<std::string> arguments) {
  // The program name goes in before any pointer is taken, because an insert may move the strings.
  // argv borrows their buffers, so the vector must not change until the parser returns.
  arguments.insert(arguments.begin(), "torvique");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  Parsed parsed;
  // Starts from 0, so a 2 seen by a test was written by the parser.
  parsed.exitCode = 0;
  parsed.options = ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), parsed.exitCode);
  return parsed;
}

TEST(LaunchOptionsTest, NumbersOutsideTheirRangeOrNotFiniteAreRefused) {
  // 1e400 is too large for a double; 4294967296 is 2^32, one more than 32 unsigned bits hold.
  const std::vector<std::vector<std::string>> refused = {
      {"--headless", "--seconds", "nan"},     {"--headless", "--seconds", "inf"},
      {"--headless", "--seconds", "-1"},      {"--headless", "--seconds", "1e400"},
      {"--headless", "--seconds", "1e9"},     {"--headless", "--seconds", "-nan"},
      {"--headless", "--frame-dt", "1e-300"}, {"--headless", "--frame-dt", "0"},
      {"--headless", "--frame-dt", "nan"},    {"--headless", "--frame-dt", "1/nan"},
      {"--headless", "--frame-dt", "inf"},    {"--headless", "--frame-dt", "1/0"},
      {"--headless", "--frame-dt", "2"},      {"--headless", "--frame-dt", "-1/60"},
      {"--screenshot", "a.png", "--at", "nan"}, {"--screenshot", "a.png", "--at", "inf"},
      {"--screenshot", "a.png", "--at", "-0.5"}, {"--screenshot", "a.png", "--at", "1e300"},
      {"--fps", "nan"},    {"--fps", "-1"},     {"--fps", "1001"},    {"--fps", "1e400"},
      {"--width", "nan"},  {"--width", "0"},    {"--width", "99999999999"},
      {"--height", "inf"}, {"--height", "-720"}, {"--height", "5000"},
      {"--seed", "-1"},    {"--seed", "4294967296"}, {"--car", "nan"},
  };
  for (const auto& arguments : refused) {
    const Parsed parsed = Parse(arguments);
    EXPECT_FALSE(parsed.options) << testing::PrintToString(arguments);
    EXPECT_EQ(parsed.exitCode, 2) << testing::PrintToString(arguments);
  }
}

TEST(LaunchOptionsTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  // The fraction is divided out: 1/10000 gives 1e-4 seconds, the shortest frame taken.
  const Parsed parsed = Parse({"--headless", "--seconds", "86400", "--frame-dt", "1/10000", "--fps", "0", "--width",
                               "7680", "--height", "240"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->seconds, 86400);
  EXPECT_DOUBLE_EQ(parsed.options->frameSeconds, 1e-4);
  EXPECT_EQ(parsed.options->width, 7680);
  const Parsed shot = Parse({"--screenshot", "a.png", "--at", "0", "--frame-dt", "1"});
  ASSERT_TRUE(shot.options);
  EXPECT_EQ(shot.options->frameSeconds, 1);
}

}  // namespace
