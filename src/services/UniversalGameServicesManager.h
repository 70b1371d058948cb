// The game's link to the platform's game services and cloud save (platform/services.h):
// sign-in (silent at start, interactive after the first failure), the first cloud
// synchronisation of a run that compares the cloud's backup record with the local
// progress by total asset and lets the richer side win, the upload after every race,
// and the achievement, score and view requests of the game.
//
// One live instance, kept across scene loads; a second one destroys its own object.
// Every caller goes through `Instance()` and skips the call when there is none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/services.h"
#include "services/AchievementType.h"
#include "services/LeaderboardType.h"

class UniversalGameServicesManager : public platform::Behaviour {
 public:
  // The views a sign-in opens once it succeeds (`idxLoginAction`).
  static constexpr int kNoLoginAction = 0, kOpenAchievements = 1, kOpenLeaderboards = 2;
  static constexpr std::string_view kCloudSaveKey = "PlayerData";
  static constexpr std::string_view kMigratingMarker = "Migrating";
  static constexpr std::string_view kPrepareUploadComplete = "PrepareUploadComplete";

  UniversalGameServicesManager();
  ~UniversalGameServicesManager() override;

  static UniversalGameServicesManager* Instance();

  bool shouldRetryAuth = true;
  // Row per AchievementType: the key, the platform identifier, the key again (unlocks
  // report under column 0, increments under column 2).
  std::vector<std::array<std::string, 3>> achievementIds;
  // Row per LeaderboardType: the key, the platform identifier.
  std::vector<std::array<std::string, 2>> leaderboardsIds;
  int idxLoginAction = kNoLoginAction;
  std::vector<platform::AchievementDescription> achievementsDescription;
  std::vector<platform::AchievementProgress> achievements;
  bool initCloudSync = false;
  bool cloudMigrating = false;  // set by the scene; nothing in the game changes it
  std::string uploadPreparation;
  bool serviceInitialized = false;

  // --- sign-in and cloud save ---
  void SignIn(bool interactive);
  void UploadCloudSave();
  // Compares the cloud save (the given text, else the stored one) with the local
  // progress and lets the richer win.
  void DownloadCloudSave(std::optional<std::string> cloudText = std::nullopt);

  // --- achievements and leaderboards ---
  void UnlockAchievement(AchievementType type);
  void UnlockAchievement(std::string_view key);
  void IncrementAchievement(AchievementType type, int steps);
  void IncrementAchievement(std::string_view key, int steps);
  void IncrementAchievement(std::string_view key, double percentage);
  void SubmitScore(LeaderboardType type, std::int64_t score);
  void SubmitScore(std::string_view key, std::int64_t score);
  void ShowAchievement();
  void ShowLeaderboard();
  void LoadAchievements();
  const platform::AchievementDescription* GetAchievementDescription(std::string_view key) const;
  const platform::AchievementProgress* GetAchievement(std::string_view key) const;
  // The platform identifier of an achievement key, or "Unknown".
  std::string ParseAchivement(std::string_view key) const;
  // The platform identifier of the leaderboard whose index the text holds.
  std::string ParseLeaderboard(std::string_view indexText) const;

 protected:
  bool BeforeAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // --- sign-in and cloud save (UniversalGameServicesManager.cpp) ---
  static platform::ServicesKit& Kit();
  void OnAuthStatusChanged(const platform::AuthStatus& status);
  void OnSynchronizeCompleted(bool success);
  void RunFirstSyncCheck();
  platform::Routine DelayedParsingCompare(std::vector<std::uint8_t> cloudBytes, std::vector<std::uint8_t> localBytes);
  void PrepareUploadComplete();
  void OpenPendingView();
  void InstallProgressHooks();
  void SubscribeToKit();
  void UnsubscribeFromKit();

  platform::ServicesKit* subscribedKit_ = nullptr;  // the kit whose events subscriptions_ hold
  bool hooksInstalled_ = false;

  // --- achievements and leaderboards (UniversalGameServicesManager_achievements.cpp) ---
  // `answered` runs once the services answered the report, whatever the answer.
  void ReportProgress(std::string_view key, double percent, std::string successLine,
                      std::function<void()> answered = {});
  void AddToStoredSteps(std::string key, int steps, int totalSteps);
  void StepsReported(const std::string& key);
  struct ViewRequest {
    const char* requestLine;
    const char* unavailableLine;
    const char* closedLine;
    int loginAction;  // the view the sign-in opens once it succeeds
    void (platform::ServicesKit::*open)(platform::ViewClosed closed);
  };
  void ShowView(const ViewRequest& view);

  // Per achievement with an increment under way: the steps asked for since it started.
  std::map<std::string, int, std::less<>> stepsWaiting_;

  std::vector<unsigned> subscriptions_;
};
