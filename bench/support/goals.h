// The goals a benchmark's figures must meet, so that a benchmark that passes means its
// goals hold: a missed goal ends the run with an error that names the figure.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

namespace bench_support {

struct Goal {
  const char* figure;  // a counter of the run
  enum class Bound { AtMost, AtLeast } bound;
  double limit;
};

inline Goal AtMost(const char* figure, double limit) { return {figure, Goal::Bound::AtMost, limit}; }
inline Goal AtLeast(const char* figure, double limit) { return {figure, Goal::Bound::AtLeast, limit}; }

// Call after the counters are set; a figure the run did not report is a miss too.
inline void CheckGoals(benchmark::State& state, std::initializer_list<Goal> goals) {
  std::string missed;
  for (const Goal& goal : goals) {
    const auto found = state.counters.find(goal.figure);
    if (found == state.counters.end()) {
      missed += std::string(goal.figure) + " not reported; ";
      continue;
    }
    const double value = found->second.value;
    const bool met = goal.bound == Goal::Bound::AtMost ? value <= goal.limit : value >= goal.limit;
    if (!met) {
      missed += std::string(goal.figure) + " " + std::to_string(value) +
                (goal.bound == Goal::Bound::AtMost ? " > " : " < ") + std::to_string(goal.limit) + "; ";
    }
  }
  if (!missed.empty()) state.SkipWithError(("goal missed: " + missed).c_str());
}

}  // namespace bench_support
