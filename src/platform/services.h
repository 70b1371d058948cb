// The native services kit as the game needs it: game-services sign-in and the local
// player, scores and achievement reports, the platform's achievements and leaderboards
// views, whether the cloud save can be reached, and replacing the cloud save. Phones
// provide these natively; the desktop build reaches them through an engine service.
// The alert dialogs of the kit are alert_dialog.h.
//
// Until a platform implementation is installed (`Services::Install`), the kit is the
// unavailable one: nobody is signed in, the cloud cannot be reached, reports and view
// requests are logged and dropped. Every caller therefore works without a signed-in
// player, as on a phone without game services. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace platform {

struct LocalPlayer {
  std::string id;           // the platform's stable identifier of the player
  std::string displayName;  // as the player chose it
};

// One platform's services. The unavailable kit below is the default.
class ServicesKit {
 public:
  virtual ~ServicesKit() = default;
  // The game services exist on this device (they may still be signing in).
  virtual bool Available() const = 0;
  // Starts a sign-in; `interactive` may show the platform's sign-in screen.
  virtual void Authenticate(bool interactive) = 0;
  virtual bool Authenticated() const = 0;
  // Meaningful only while Authenticated().
  virtual LocalPlayer Player() const = 0;
  // The cloud key-value store is reachable and in step with the cloud save.
  virtual bool CloudAvailable() const = 0;
  virtual void ReportScore(std::string_view leaderboardKey, long long score) = 0;
  virtual void ShowAchievementsView() = 0;
  virtual void ShowLeaderboardsView() = 0;
  // Replaces the player's cloud save with the progress the settings store now holds
  // (after a progress reset). A kit without a cloud save, like the unavailable one,
  // keeps this default, which only says that no cloud save is reachable.
  virtual void UploadCloudSave();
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
