/*
 * Joins the configured entries with what the store holds for one account, matching them by key;
 * progress stored under a key that has no definition is left out.
 */
#include "platform/local/service_rows.h"

#include <map>

namespace platform::local {
std::vector<AchievementRow> AchievementRows(const ServiceDefinitions& definitions, CloudStore& store,
                                            const std::string& account) {
  // Fetched once for all rows. No answer becomes an empty map, so each entry then shows 0 percent.
  const std::map<std::string, double> progress = store.Progress(account).value_or(std::map<std::string, double>{});
  std::vector<AchievementRow> rows;
  for (const AchievementDefinition& entry : definitions.achievements) {
    const auto found = progress.find(entry.key);
    const double percent = found == progress.end() ? 0 : found->second;
    rows.push_back({entry.title, entry.description, percent, percent >= kFullPercent, entry.steps});
  }
  return rows;
}

std::vector<LeaderboardRow> LeaderboardRows(const ServiceDefinitions& definitions, CloudStore& store,
                                            const std::string& account) {
  std::vector<LeaderboardRow> rows;
  for (const LeaderboardDefinition& entry : definitions.leaderboards) {
    // Asked board by board; a failed answer affects that row alone, which gets a default
    // `Standing`.
    const Standing standing = store.StandingOn(account, entry.key).value_or(Standing{});
    rows.push_back({entry.title, standing.best, standing.rank, standing.players});
  }
  return rows;
}

}  // namespace platform::local
