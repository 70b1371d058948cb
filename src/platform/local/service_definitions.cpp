/*
 * Turns the services' JSON configuration into the achievement and leaderboard lists and looks
 * entries up in them by key. `LoadServiceDefinitions` passes one `problem` string to the file
 * reader and the root object, reads both lists row by row, then checks them for repeats. Only at
 * the end does it look at `problem`, and there anything wrong swaps the half-filled result for an
 * empty one with a message.
 */
#include "platform/local/service_definitions.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "platform/local/local_json.h"

namespace platform::local {
namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxFileBytes = 32 * 1024;
constexpr std::size_t kMaxDepth = 3;
constexpr std::size_t kMaxEntries = 100;
constexpr std::size_t kMaxIdLength = 120;
constexpr std::size_t kMaxTitleLength = 80;
constexpr std::size_t kMaxDescriptionLength = 300;
constexpr std::size_t kMaxUnitLength = 16;
constexpr int kMaxSteps = 10000;

// A linear search over a list the loader holds to `kMaxEntries`. The pointer leads into the vector
// itself, so it lasts only while that vector is neither changed nor destroyed; an unknown key
// gives null.
template <class Entry>
const Entry* FindKey(const std::vector<Entry>& entries, std::string_view key) {
  const auto it = std::find_if(entries.begin(), entries.end(), [key](const Entry& entry) { return entry.key == key; });
  return it == entries.end() ? nullptr : &*it;
}

// Keys and identifiers name one entry each.
template <class Entry>
void RefuseRepeats(StrictObject& root, std::string_view list, const std::vector<Entry>& entries) {
  // The views borrow the entries' own strings, which stay put for the length of this call. Keys
  // and ids have a set each, so one entry's id may equal another's key.
  std::set<std::string_view> keys, ids;
  for (const Entry& entry : entries) {
    if (!keys.insert(entry.key).second) root.Fail(list, "key \"" + entry.key + "\" given twice");
    if (!ids.insert(entry.id).second) root.Fail(list, "id \"" + entry.id + "\" given twice");
  }
}

AchievementDefinition ReadAchievement(StrictObject& row) {
  // The values fill the struct by position, so their order must match its fields: a swapped id and
  // key would still compile.
  AchievementDefinition entry{row.Text("id", 1, kMaxIdLength), row.Text("key", 1, kMaxIdLength),
                              row.Text("title", 1, kMaxTitleLength), row.Text("description", 0, kMaxDescriptionLength),
                              static_cast<int>(row.Int("steps", 1, kMaxSteps))};
  row.Finish();
  return entry;
}

LeaderboardDefinition ReadLeaderboard(StrictObject& row) {
  LeaderboardDefinition entry{row.Text("id", 1, kMaxIdLength), row.Text("key", 1, kMaxIdLength),
                              row.Text("title", 1, kMaxTitleLength), row.Text("unit", 0, kMaxUnitLength)};
  row.Finish();
  return entry;
}

}  // namespace

const AchievementDefinition* ServiceDefinitions::Achievement(std::string_view key) const {
  return FindKey(achievements, key);
}

const LeaderboardDefinition* ServiceDefinitions::Leaderboard(std::string_view key) const {
  return FindKey(leaderboards, key);
}

DefinitionsLoad LoadServiceDefinitions(const std::string& path) {
  DefinitionsLoad load;
  std::string problem;
  if (const std::optional<nlohmann::json> json = ReadJsonFile(path, kMaxFileBytes, kMaxDepth, problem)) {
    StrictObject root(*json, "", problem);
    // The range admits later versions so that they get the clearer message: a format of 2 passes
    // `Int` and is then refused as unknown.
    if (root.Int("format", 1, std::numeric_limits<int>::max()) != kFormatVersion)
      root.Fail("format", "unknown version");
    for (StrictObject& row : root.List("achievements", 0, kMaxEntries))
      load.value.achievements.push_back(ReadAchievement(row));
    for (StrictObject& row : root.List("leaderboards", 0, kMaxEntries))
      load.value.leaderboards.push_back(ReadLeaderboard(row));
    RefuseRepeats(root, "achievements", load.value.achievements);
    RefuseRepeats(root, "leaderboards", load.value.leaderboards);
    root.Finish();
  }
  // Testing `problem` rather than the parsed JSON also drops a file that parsed but broke a rule.
  if (!problem.empty()) load = {{}, std::filesystem::path(path).filename().string() + ": " + problem};
  return load;
}

}  // namespace platform::local
