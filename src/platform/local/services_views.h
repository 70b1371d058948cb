// The desktop's achievements and leaderboards views: modal overlays drawn with the GUI
// toolkit in front of the input GUI camera, as the phone's own views cover the game.
// Pointers and keys reach only the view while it shows; its close button and the back
// key (Escape) close it and then call `closed`, once. A view shows the rows as given,
// in their order; the list scrolls when they do not fit. A view taken down with its
// scene does not call `closed`. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::local {

struct AchievementRow {
  std::string title;
  std::string description;
  double percent = 0;     // 0..100; more shows as 100
  bool unlocked = false;
  int stepsRequired = 1;  // more than 1: the row shows "steps done / required"
};

struct LeaderboardRow {
  std::string title;
  std::optional<std::int64_t> best;  // the local player's best; none before a first score
  std::string unit;                  // after the best ("m", "coins"); empty: none
  int rank = 0;                      // 1-based among the accounts with a score; 0 without one
  int players = 0;                   // accounts with a score on this board
};

// False (logged) when there is no GUI camera to draw on; `closed` is then not called.
bool ShowAchievementsOverlay(std::vector<AchievementRow> rows, std::function<void()> closed);
bool ShowLeaderboardsOverlay(std::vector<LeaderboardRow> rows, std::function<void()> closed);

// A view is up and has not been closed.
bool ServicesViewShowing();

}  // namespace platform::local
