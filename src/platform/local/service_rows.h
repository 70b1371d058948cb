// The rows of the achievements and leaderboards views: every defined entry in the
// definitions' order, with the account's progress or standing from the cloud folder's
// database (an entry the database cannot answer for shows as not yet begun).
#pragma once

#include <string>
#include <vector>

#include "platform/local/cloud_store.h"
#include "platform/local/service_definitions.h"
#include "platform/local/services_views.h"

namespace platform::local {

std::vector<AchievementRow> AchievementRows(const ServiceDefinitions& definitions, CloudStore& store,
                                            const std::string& account);
std::vector<LeaderboardRow> LeaderboardRows(const ServiceDefinitions& definitions, CloudStore& store,
                                            const std::string& account);

}  // namespace platform::local
