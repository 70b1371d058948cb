// The `--stats` figures over known frame intervals: the percentiles and the longest
// frame, with and without the scene's first frame, the time to the first picture, and
// the memory read from the running process.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FrameStats.h"
#include "support/EngineFixture.h"

namespace {

using std::chrono::milliseconds;

class FrameStatsTest : public EngineTest {
 protected:
  // The summary after recording `intervals` (milliseconds), each one drawn.
  nlohmann::json SummaryOf(const std::vector<double>& intervals) {
    FrameStats stats(launched, std::nullopt);
    for (double ms : intervals) stats.Record(engine, ms / 1000, true);
    return stats.Summary();
  }

  FrameStats::TimePoint launched = std::chrono::steady_clock::now();
};

// `count` intervals of `ms`, then `tail`.
std::vector<double> Steady(int count, double ms, std::vector<double> tail = {}) {
  std::vector<double> intervals(static_cast<std::size_t>(count), ms);
  intervals.insert(intervals.end(), tail.begin(), tail.end());
  return intervals;
}

struct IntervalCase {
  const char* name;
  std::vector<double> intervals;
  double median, p95, p99, max, maxAfterFirstFrame;
};

TEST_F(FrameStatsTest, PercentilesAndLongestFrameOfTheIntervals) {
  const std::vector<double> firstFrameLong = [] {
    std::vector<double> v = Steady(100, 16.7);
    v[0] = 0.1;
    v[1] = 55;  // the scene's first frame compiling its shaders
    return v;
  }();
  const IntervalCase cases[] = {
      {"steady", Steady(100, 16.7), 16.7, 16.7, 16.7, 16.7, 16.7},
      {"one long frame in a hundred", Steady(99, 16.7, {25}), 16.7, 16.7, 16.7, 25, 25},
      {"two long frames in a hundred", Steady(98, 16.7, {25, 30}), 16.7, 16.7, 25, 30, 30},
      {"the first frame long", firstFrameLong, 16.7, 16.7, 16.7, 55, 16.7},
      {"one frame", {16.7}, 16.7, 16.7, 16.7, 16.7, 0},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json summary = SummaryOf(c.intervals);
    EXPECT_NEAR(summary["frameMsMedian"].get<double>(), c.median, 1e-9);
    EXPECT_NEAR(summary["frameMsP95"].get<double>(), c.p95, 1e-9);
    EXPECT_NEAR(summary["frameMsP99"].get<double>(), c.p99, 1e-9);
    EXPECT_NEAR(summary["frameMsMax"].get<double>(), c.max, 1e-9);
    EXPECT_NEAR(summary["frameMsMaxAfterFirstFrame"].get<double>(), c.maxAfterFirstFrame, 1e-9);
    EXPECT_EQ(summary["frames"].get<std::size_t>(), c.intervals.size());
  }
}

TEST_F(FrameStatsTest, FirstPictureCountsFromTheLaunch) {
  FrameStats stats(launched, launched + milliseconds(120));
  stats.Record(engine, 0.001, true);
  const nlohmann::json summary = stats.Summary();
  EXPECT_NEAR(summary["firstFrameSeconds"].get<double>(), 0.120, 1e-9);
  EXPECT_GT(summary["firstSceneFrameSeconds"].get<double>(), 0);
}

TEST_F(FrameStatsTest, WithoutAnEarlyPictureTheFirstFrameIsTheFirstPicture) {
  const nlohmann::json summary = SummaryOf({16.7, 16.7});
  EXPECT_GT(summary["firstFrameSeconds"].get<double>(), 0);
  EXPECT_EQ(summary["firstFrameSeconds"].get<double>(), summary["firstSceneFrameSeconds"].get<double>());
}

// The anonymous memory is part of the resident memory, and this process has some.
TEST_F(FrameStatsTest, AnonymousMemoryIsReadFromTheProcess) {
  const nlohmann::json summary = SummaryOf(Steady(3, 16.7));
  const double anon = summary["anonResidentMB"].get<double>();
  EXPECT_GT(anon, 0);
  EXPECT_LE(anon, summary["peakResidentMB"].get<double>());
}

}  // namespace
