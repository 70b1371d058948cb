// UniversalGameServicesManager: achievements, scores and the services' views.
//
// Reports go out only while signed in and are never kept for later: a report made
// while signed out is logged and dropped. The services' answers come on later frames;
// an answer that updates the manager's lists checks that the manager still lives.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "platform/handle.h"
#include "platform/log.h"
#include "services/UniversalGameServicesManager.h"

using namespace platform;

namespace {

constexpr const char* kNotRecording = "UNAUTHENTICATED. Not recording ACHIEVEMENT.";
constexpr const char* kSubmitted = "Request to submit progress finished successfully.";
constexpr const char* kLoadFailed = "Request to load achievements failed with error. Error: ";
constexpr double kComplete = 100;
constexpr const char* kUnknownId = "Unknown";

// Shortest text that reads back as the same value ("30", "33.333333333333336").
std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The success line of a report that names what it reached ("Steps : 4 / 10").
std::string SubmittedLine(std::string_view label, const std::string& reached) {
  std::string line = kSubmitted;
  line.append(" ").append(label).append(" : ").append(reached);
  return line;
}

std::string ErrorText(const std::optional<ServicesError>& error) {
  if (!error) return "unknown";
  return error->description + " (code " + std::to_string(error->code) + ")";
}

std::string Describe(const AchievementDescription& entry) {
  return entry.id + " \"" + entry.title + "\" steps " + std::to_string(entry.stepsRequired);
}

std::string Describe(const AchievementProgress& entry) {
  return entry.id + " " + Number(entry.percentCompleted) + "%" + (entry.completed ? " completed" : "");
}

// Replaces the list with a load's answer and logs it entry by entry; an error keeps
// the list as it was.
template <class T>
void TakeLoaded(std::vector<T>& list, std::vector<T> entries, const std::optional<ServicesError>& error,
                const std::string& countLine, const std::string& errorLine) {
  if (error) {
    Debug::Log(errorLine + ErrorText(error));
    return;
  }
  list = std::move(entries);
  Debug::Log(countLine + std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) Debug::Log("[" + std::to_string(i) + "]: " + Describe(list[i]));
}

template <class T>
const T* FindById(const std::vector<T>& list, std::string_view key) {
  const auto found = std::find_if(list.begin(), list.end(), [key](const T& entry) { return entry.id == key; });
  return found == list.end() ? nullptr : &*found;
}

// The table's cell for an enum value; none (logged) where the services content left
// the table short.
template <class Row, class Enum>
const std::string* Cell(const std::vector<Row>& table, Enum value, std::size_t column, std::string_view tableName) {
  const auto row = static_cast<std::size_t>(value);
  if (row >= table.size()) {
    Debug::LogError("services: no " + std::string(tableName) + " row " + std::to_string(row) + "; report dropped");
    return nullptr;
  }
  return &table[row][column];
}

}  // namespace

// --- reports ---

void UniversalGameServicesManager::UnlockAchievement(AchievementType type) {
  if (const std::string* key = Cell(achievementIds, type, 0, "achievement")) UnlockAchievement(*key);
}

void UniversalGameServicesManager::UnlockAchievement(std::string_view key) {
  if (!serviceInitialized) {
    Debug::Log(kNotRecording);
    return;
  }
  ReportProgress(key, kComplete, kSubmitted);
}

void UniversalGameServicesManager::IncrementAchievement(AchievementType type, int steps) {
  if (const std::string* key = Cell(achievementIds, type, 2, "achievement")) IncrementAchievement(*key, steps);
}

// The steps already made are read back from the services each time (another device
// may have added some), so the increment adds to the stored progress, not to a copy.
void UniversalGameServicesManager::IncrementAchievement(std::string_view key, int steps) {
  if (!serviceInitialized) {
    Debug::Log(kNotRecording);
    return;
  }
  Debug::Log("Achievement ID : " + std::string(key));
  const AchievementDescription* description = GetAchievementDescription(key);
  if (!description || description->stepsRequired < 1) {
    Debug::Log("Achievement not Found : " + std::string(key));
    return;
  }
  const int totalSteps = description->stepsRequired;
  Debug::Log("Total Steps : " + std::to_string(totalSteps));
  // Two increments reading the same stored progress would report the same total and
  // lose a step: a later one waits until the earlier one is reported.
  if (const auto waiting = stepsWaiting_.find(key); waiting != stepsWaiting_.end()) {
    waiting->second += steps;
    Debug::Log("Steps waiting for the report in progress : " + std::to_string(waiting->second));
    return;
  }
  stepsWaiting_.emplace(std::string(key), 0);
  AddToStoredSteps(std::string(key), steps, totalSteps);
}

void UniversalGameServicesManager::AddToStoredSteps(std::string key, int steps, int totalSteps) {
  const double percentPerStep = kComplete / totalSteps;
  Debug::Log("Percentage Per Steps : " + Number(percentPerStep));
  Kit().LoadAchievements([self = Ref<UniversalGameServicesManager>(this), id = std::move(key), steps, totalSteps,
                          percentPerStep](std::vector<AchievementProgress> entries,
                                          const std::optional<ServicesError>& error) {
    if (!self) return;
    if (error) {
      Debug::Log(kLoadFailed + ErrorText(error));
      self->StepsReported(id);
      return;
    }
    self->achievements = std::move(entries);
    int done = 0;
    if (const AchievementProgress* progress = self->GetAchievement(id)) {
      // Halves go to the even neighbour (the default rounding mode): 2.5 steps count as 2.
      done = static_cast<int>(std::nearbyint(progress->percentCompleted / percentPerStep));
      Debug::Log("Completed Percentage (updated) : " + Number(progress->percentCompleted));
    }
    const int reached = done + steps;
    self->ReportProgress(id, static_cast<double>(reached) / totalSteps * kComplete,
                         SubmittedLine("Steps", std::to_string(reached) + " / " + std::to_string(totalSteps)),
                         [self, id] {
                           if (self) self->StepsReported(id);
                         });
  });
}

// The steps that came in meanwhile start their own increment from the progress just reported.
void UniversalGameServicesManager::StepsReported(const std::string& key) {
  const auto waiting = stepsWaiting_.find(key);
  if (waiting == stepsWaiting_.end()) return;
  const int steps = waiting->second;
  stepsWaiting_.erase(waiting);
  if (steps > 0) IncrementAchievement(key, steps);
}

void UniversalGameServicesManager::IncrementAchievement(std::string_view key, double percentage) {
  if (!serviceInitialized) {
    Debug::Log(kNotRecording);
    return;
  }
  Debug::Log("Achievement ID : " + std::string(key));
  Debug::Log("Percentage Completed : " + Number(percentage));
  ReportProgress(key, percentage, SubmittedLine("Progress", Number(percentage)));
}

void UniversalGameServicesManager::ReportProgress(std::string_view key, double percent, std::string successLine,
                                                  std::function<void()> answered) {
  Kit().ReportAchievementProgress(key, percent,
                                  [successLine = std::move(successLine), answered = std::move(answered)](
                                      bool success, const std::optional<ServicesError>& error) {
                                    if (success) {
                                      Debug::Log(successLine);
                                    } else {
                                      Debug::Log("Request to submit progress failed with error. Error: " +
                                                 ErrorText(error));
                                    }
                                    if (answered) answered();
                                  });
}

void UniversalGameServicesManager::SubmitScore(LeaderboardType type, std::int64_t score) {
  if (const std::string* key = Cell(leaderboardsIds, type, 0, "leaderboard")) SubmitScore(*key, score);
}

void UniversalGameServicesManager::SubmitScore(std::string_view key, std::int64_t score) {
  Debug::Log(std::string("SubmitScore. Init? : ") + (serviceInitialized ? "True" : "False"));
  if (!serviceInitialized) {
    Debug::Log("Service UnInit");
    return;
  }
  Kit().ReportScore(key, score, [](bool success, const std::optional<ServicesError>& error) {
    if (success) {
      Debug::Log("Request to submit score finished successfully.");
    } else {
      Debug::Log("Request to submit score failed with error: " + (error ? error->description : "unknown"));
    }
  });
}

// --- views ---

// Without the player signed in, the view waits for the sign-in it asks for: the
// sign-in opens it once it succeeds (idxLoginAction).
void UniversalGameServicesManager::ShowAchievement() {
  ShowView({"Show Achievement", "Unavailable Achievement", "Achievements view closed : ", kOpenAchievements,
            &ServicesKit::ShowAchievementsView});
}

void UniversalGameServicesManager::ShowLeaderboard() {
  ShowView({"Show Leaderboards", "Unavailable Leaderboard", "Leaderboards UI closed : ", kOpenLeaderboards,
            &ServicesKit::ShowLeaderboardsView});
}

void UniversalGameServicesManager::ShowView(const ViewRequest& view) {
  Debug::Log(view.requestLine);
  ServicesKit& kit = Kit();
  if (kit.Available() && kit.Authenticated()) {
    (kit.*view.open)([closedLine = std::string(view.closedLine)](const std::string& result,
                                                                  const std::optional<ServicesError>& error) {
      Debug::Log(closedLine + result + (error ? " " + ErrorText(error) : ""));
    });
    return;
  }
  Debug::Log(kit.Available() ? "Not Auth. Sign In" : view.unavailableLine);
  idxLoginAction = view.loginAction;
  SignIn(true);
}

// --- the lists ---

void UniversalGameServicesManager::LoadAchievements() {
  Debug::Log("Loading Achievements...");
  const Ref<UniversalGameServicesManager> self(this);
  Kit().LoadAchievementDescriptions(
      [self](std::vector<AchievementDescription> entries, const std::optional<ServicesError>& error) {
        if (!self) return;
        TakeLoaded(self->achievementsDescription, std::move(entries), error,
                   "Total achievement descriptions fetched: ",
                   "Request to load achievement descriptions failed with error. Error: ");
      });
  Kit().LoadAchievements([self](std::vector<AchievementProgress> entries, const std::optional<ServicesError>& error) {
    if (!self) return;
    TakeLoaded(self->achievements, std::move(entries), error, "Total achievements fetched: ", kLoadFailed);
  });
}

const AchievementDescription* UniversalGameServicesManager::GetAchievementDescription(std::string_view key) const {
  return FindById(achievementsDescription, key);
}

const AchievementProgress* UniversalGameServicesManager::GetAchievement(std::string_view key) const {
  return FindById(achievements, key);
}

// --- platform identifiers ---

std::string UniversalGameServicesManager::ParseAchivement(std::string_view key) const {
  const auto row = std::find_if(achievementIds.begin(), achievementIds.end(),
                                [key](const std::array<std::string, 3>& entry) { return entry[0] == key; });
  if (row == achievementIds.end()) {
    Debug::Log("Unknown Achievement ID");
    return kUnknownId;
  }
  return (*row)[1];
}

// The whole text must be an index of the table; anything else is an unknown board.
std::string UniversalGameServicesManager::ParseLeaderboard(std::string_view indexText) const {
  std::size_t index = 0;
  const char* end = indexText.data() + indexText.size();
  const auto [stop, error] = std::from_chars(indexText.data(), end, index);
  if (error != std::errc() || stop != end || index >= leaderboardsIds.size()) {
    Debug::Log("Unknown Leaderboard index : " + std::string(indexText));
    return kUnknownId;
  }
  const std::string& androidId = leaderboardsIds[index][1];
  Debug::Log("androidID : " + androidId);
  return androidId;
}
