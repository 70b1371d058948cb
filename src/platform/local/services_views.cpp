#include "platform/local/services_views.h"

namespace platform::local {

bool ShowAchievementsOverlay(std::vector<AchievementRow>, std::function<void()>) { return false; }
bool ShowLeaderboardsOverlay(std::vector<LeaderboardRow>, std::function<void()>) { return false; }
bool ServicesViewShowing() { return false; }

}  // namespace platform::local
