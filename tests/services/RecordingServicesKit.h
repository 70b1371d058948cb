// A phone's services kit as the report triggers' tests need it: signed in as soon as
// asked, keeping every achievement report and score it is sent, and answering within
// the call, so a test sees a report on the frame its trigger fires. The game-services
// manager is made as the entry scenes make it and signs in on its first frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content_folder.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "scenes/ServicesBuilder.h"

class RecordingServicesKit : public platform::ServicesKit {
 public:
  struct Sent {
    std::vector<std::pair<std::string, double>> progress;  // key, percent, in the order sent
    std::vector<std::pair<std::string, std::int64_t>> scores;

    std::size_t Unlocks(std::string_view key) const {
      return static_cast<std::size_t>(std::count_if(progress.begin(), progress.end(), [key](const auto& report) {
        return report.first == key && report.second >= 100;
      }));
    }
    bool Unlocked(std::string_view key) const { return Unlocks(key) > 0; }
  };

  explicit RecordingServicesKit(Sent& sent) : sent_(sent) {}

  bool Available() const override { return true; }
  void Authenticate(bool) override {
    signedIn_ = true;
    authStatusChanged(platform::AuthStatus{true, {"P-1", "Tester"}, std::nullopt});
  }
  bool Authenticated() const override { return signedIn_; }
  platform::LocalPlayer Player() const override { return {"P-1", "Tester"}; }
  void LoadAchievementDescriptions(platform::ServicesLoaded<platform::AchievementDescription> done) override {
    if (done) done({}, std::nullopt);
  }
  void LoadAchievements(platform::ServicesLoaded<platform::AchievementProgress> done) override {
    if (done) done({}, std::nullopt);
  }
  void ReportAchievementProgress(std::string_view key, double percent, platform::ServicesCompletion done) override {
    sent_.progress.emplace_back(key, percent);
    if (done) done(true, std::nullopt);
  }
  void ReportScore(std::string_view board, std::int64_t score, platform::ServicesCompletion done) override {
    sent_.scores.emplace_back(board, score);
    if (done) done(true, std::nullopt);
  }

  // Installs a kit reporting into `sent` and makes the manager over it; the next frame
  // signs it in.
  static void InstallWithManager(platform::Engine& engine, Sent& sent) {
    engine.Get<platform::Services>().Install(std::make_unique<RecordingServicesKit>(sent));
    EnsureGameServicesManager(platform::ContentFolder());
  }

 private:
  Sent& sent_;
  bool signedIn_ = false;
};
