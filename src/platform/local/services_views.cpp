/*
 * Opens the achievements or leaderboards view and fills it. The view is opened first, taking over
 * `closed`, and the rows are added to it only if there is one; the result tells the caller which
 * happened.
 */
#include "platform/local/services_views.h"

#include <utility>

#include "platform/local/services_view.h"

namespace platform::local {

bool ShowAchievementsOverlay(std::vector<AchievementRow> rows, std::function<void()> closed) {
  ServicesView* view = ServicesView::Open("Achievements", UnlockedCount(rows), std::move(closed));
  if (view) AddAchievementRows(*view, rows);
  return view != nullptr;
}

bool ShowLeaderboardsOverlay(std::vector<LeaderboardRow> rows, std::function<void()> closed) {
  ServicesView* view = ServicesView::Open("Leaderboards", "Your best, all time", std::move(closed));
  if (view) AddLeaderboardRows(*view, rows);
  return view != nullptr;
}

bool ServicesViewShowing() { return ServicesView::Showing(); }

}  // namespace platform::local
