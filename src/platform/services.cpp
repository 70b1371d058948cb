#include "platform/services.h"

#include <string>

#include "platform/log.h"

namespace platform {

namespace {

// No game services on this device: every request is answered "not signed in".
class UnavailableKit : public ServicesKit {
 public:
  bool Available() const override { return false; }
  void Authenticate(bool interactive) override {
    Debug::Log(std::string("services: not signed in (no game services here; ") +
               (interactive ? "interactive" : "silent") + " sign-in skipped)");
  }
  bool Authenticated() const override { return false; }
  LocalPlayer Player() const override { return {}; }
  bool CloudAvailable() const override { return false; }
  void ReportScore(std::string_view leaderboardKey, long long score) override {
    Debug::Log("services: not signed in; score " + std::to_string(score) + " for " + std::string(leaderboardKey) +
               " dropped");
  }
  void ShowAchievementsView() override { Debug::Log("services: not signed in; no achievements view"); }
  void ShowLeaderboardsView() override { Debug::Log("services: not signed in; no leaderboards view"); }
};

}  // namespace

void ServicesKit::UploadCloudSave() {
  Debug::Log("services: no cloud save is reachable; the progress stays on this device only");
}

Services::Services(Engine& /*engine*/) : kit_(std::make_unique<UnavailableKit>()) {}

Services::~Services() = default;

void Services::Install(std::unique_ptr<ServicesKit> kit) {
  if (kit) kit_ = std::move(kit);
}

ServicesKit& Services::Current() { return Engine::Current().Get<Services>().kit(); }

}  // namespace platform
