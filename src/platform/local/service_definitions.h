// The local services' own configuration (content/local_services.json): the
// achievements and leaderboards the kit knows, by the keys the game reports under,
// with the titles and descriptions its views show. Read strictly: a file with any
// problem gives no definitions and says why.
#pragma once

#include <string>
#include <vector>

namespace platform::local {

struct AchievementDefinition {
  std::string id;  // the service's own identifier
  std::string key;
  std::string title;
  std::string description;
  int steps = 1;  // more than 1: an incremental achievement
};

struct LeaderboardDefinition {
  std::string id;
  std::string key;
  std::string title;
  std::string unit;  // what a score counts ("m", "coins")
};

struct ServiceDefinitions {
  std::vector<AchievementDefinition> achievements;
  std::vector<LeaderboardDefinition> leaderboards;

  const AchievementDefinition* Achievement(std::string_view key) const;
  const LeaderboardDefinition* Leaderboard(std::string_view key) const;
};

struct DefinitionsLoad {
  ServiceDefinitions value;
  std::string error;  // empty when the file was read
  bool ok() const { return error.empty(); }
};

DefinitionsLoad LoadServiceDefinitions(const std::string& path);

}  // namespace platform::local
