// The native services kit as the game needs it: game-services sign-in and the local
// player, achievement progress and scores, the platform's achievements and leaderboards
// views, and the cloud key-value store that the kit keeps in step with the player's
// cloud save. Phones provide these natively; the desktop build installs the local
// implementation of platform/local/. The alert dialogs of the kit are alert_dialog.h.
//
// Answers come the way a phone's kit gives them: sign-in reports through
// `authStatusChanged`, a synchronisation through `synchronizeCompleted`, loads and
// reports through their completion callbacks, each on a later frame of the main
// thread (never inside the call that asked), except the unavailable kit's refusals,
// which come at once.
//
// Until a platform implementation is installed (`Services::Install`), the kit is the
// unavailable one, whose behaviour is this base class's: nobody is signed in, the
// cloud cannot be reached, reports and view requests are logged and answered with an
// error. Every caller therefore works without a signed-in player, as on a phone
// without game services. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"

namespace platform {

struct LocalPlayer {
  std::string id;           // the platform's stable identifier of the player
  std::string displayName;  // as the player chose it
};

struct ServicesError {
  int code = 0;
  std::string description;
  std::string domain;
};

struct AuthStatus {
  bool authenticated = false;
  LocalPlayer player;                  // meaningful when authenticated
  std::optional<ServicesError> error;  // set when the sign-in failed
};

// What the platform knows of one achievement, found by its key.
struct AchievementDescription {
  std::string id;  // the key the game reports under
  std::string title;
  std::string description;
  int stepsRequired = 1;  // 1 for an unlock, more for an incremental achievement
};

// The player's progress on one achievement.
struct AchievementProgress {
  std::string id;
  double percentCompleted = 0;  // 0..100 (a report may go past 100; it counts as 100)
  bool completed = false;
};

using ServicesCompletion = std::function<void(bool success, const std::optional<ServicesError>& error)>;
template <class T>
using ServicesLoaded = std::function<void(std::vector<T> entries, const std::optional<ServicesError>& error)>;
using ViewClosed = std::function<void(const std::string& result, const std::optional<ServicesError>& error)>;

// One platform's services. The base class is the unavailable kit.
class ServicesKit {
 public:
  virtual ~ServicesKit() = default;

  // --- game services ---
  // The game services exist on this device (they may still be signing in).
  virtual bool Available() const { return false; }
  // Starts a sign-in; `interactive` may show the platform's sign-in screen. The answer
  // arrives as `authStatusChanged` on a later frame (none when unavailable).
  virtual void Authenticate(bool interactive);
  virtual bool Authenticated() const { return false; }
  // Meaningful only while Authenticated().
  virtual LocalPlayer Player() const { return {}; }
  Event<const AuthStatus&> authStatusChanged;

  // --- achievements and leaderboards (keys as the game names them) ---
  virtual void LoadAchievementDescriptions(ServicesLoaded<AchievementDescription> done);
  virtual void LoadAchievements(ServicesLoaded<AchievementProgress> done);
  // Sets the achievement's progress; it unlocks at 100 percent and never goes back.
  virtual void ReportAchievementProgress(std::string_view key, double percent, ServicesCompletion done);
  // Keeps the best score of the player on the leaderboard.
  virtual void ReportScore(std::string_view leaderboardKey, std::int64_t score, ServicesCompletion done);
  virtual void ShowAchievementsView(ViewClosed closed);
  // All-time scope.
  virtual void ShowLeaderboardsView(ViewClosed closed);

  // --- cloud key-value store ---
  // The store is reachable and in step with the cloud save.
  virtual bool CloudAvailable() const { return false; }
  // Reads see this device's writes at once; other devices' writes arrive with a
  // synchronisation. Absent keys (and values of another kind) read as nothing.
  virtual std::optional<std::string> GetString(std::string_view /*key*/) const { return std::nullopt; }
  virtual std::optional<float> GetFloat(std::string_view /*key*/) const { return std::nullopt; }
  virtual std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view /*key*/) const { return std::nullopt; }
  // False (logged by the kit) when the value could not be kept.
  virtual bool SetString(std::string_view key, std::string_view value);
  virtual bool SetFloat(std::string_view key, float value);
  virtual bool SetBytes(std::string_view key, std::span<const std::uint8_t> value);
  // Pushes this device's writes and fetches the others'; `synchronizeCompleted`
  // follows on a later frame with the success flag.
  virtual void Synchronize();
  Event<bool> synchronizeCompleted;
  Event<> userChanged;        // another account signed in on this device
  Event<> savedDataChanged;   // another device changed the cloud save
};

class Services : public EngineService {
 public:
  explicit Services(Engine& engine);
  ~Services() override;

  // Replaces the kit (a platform implementation, or a test's).
  void Install(std::unique_ptr<ServicesKit> kit);
  ServicesKit& kit() { return *kit_; }

  // The running engine's kit.
  static ServicesKit& Current();

 private:
  std::unique_ptr<ServicesKit> kit_;
};

}  // namespace platform
