// UniversalGameServicesManager: achievements, scores and the services' views.
#include "services/UniversalGameServicesManager.h"

using namespace platform;

void UniversalGameServicesManager::UnlockAchievement(AchievementType) {}
void UniversalGameServicesManager::UnlockAchievement(std::string_view) {}
void UniversalGameServicesManager::IncrementAchievement(AchievementType, int) {}
void UniversalGameServicesManager::IncrementAchievement(std::string_view, int) {}
void UniversalGameServicesManager::IncrementAchievement(std::string_view, double) {}
void UniversalGameServicesManager::SubmitScore(LeaderboardType, std::int64_t) {}
void UniversalGameServicesManager::SubmitScore(std::string_view, std::int64_t) {}
void UniversalGameServicesManager::ShowAchievement() {}
void UniversalGameServicesManager::ShowLeaderboard() {}
void UniversalGameServicesManager::LoadAchievements() {}
const AchievementDescription* UniversalGameServicesManager::GetAchievementDescription(std::string_view) const {
  return nullptr;
}
const AchievementProgress* UniversalGameServicesManager::GetAchievement(std::string_view) const { return nullptr; }
std::string UniversalGameServicesManager::ParseAchivement(std::string_view) const { return "Unknown"; }
std::string UniversalGameServicesManager::ParseLeaderboard(std::string_view) const { return {}; }
void UniversalGameServicesManager::ReportProgress(std::string_view, double, std::string) {}
