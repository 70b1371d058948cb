// One start of the game's services on a data folder and a cloud folder, as the launcher
// makes them: an engine of its own, the desktop's local services kit on those folders
// and the game-services manager as the entry scenes make it. Starts made one after the
// other on the same folders are the same player's restarts; the cloud folder is where
// the local kit keeps the account's achievements and scores (CloudRecords reads them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content_folder.h"
#include "platform/engine.h"
#include "platform/local/cloud_store.h"
#include "platform/local/local_services.h"
#include "platform/services.h"
#include "scenes/ServicesBuilder.h"
#include "services/UniversalGameServicesManager.h"

// Installs the local kit on the folders as the engine's services kit, as the launcher does.
inline void InstallLocalServices(platform::Engine& engine, const std::filesystem::path& dataDir,
                                 const std::filesystem::path& cloudDir) {
  const std::filesystem::path definitions = platform::ContentFolder() / "local_services.json";
  engine.Get<platform::Services>().Install(
      platform::local::MakeLocalServices(engine, {dataDir.string(), cloudDir.string(), definitions.string()}));
}

// What the cloud folder keeps for one account, read straight from its database.
class CloudRecords {
 public:
  CloudRecords(std::filesystem::path folder, std::string account)
      : folder_(std::move(folder)), account_(std::move(account)) {}

  // The best score on the board; none before a first one.
  std::optional<std::int64_t> Best(const std::string& board) const {
    const auto store = Open();
    const auto standing = store ? store->StandingOn(account_, board) : std::nullopt;
    return standing ? standing->best : std::nullopt;
  }
  // The percent completed; none without any progress.
  std::optional<double> Percent(const std::string& key) const {
    const auto store = Open();
    const auto progress = store ? store->Progress(account_) : std::nullopt;
    if (!progress || !progress->count(key)) return std::nullopt;
    return progress->at(key);
  }

 private:
  std::unique_ptr<platform::local::CloudStore> Open() const {
    std::string problem;
    auto store = platform::local::OpenCloudStore(folder_.string(), &problem);
    if (!store) ADD_FAILURE() << problem;
    return store;
  }

  std::filesystem::path folder_;
  std::string account_;
};

class LocalGameStart {
 public:
  LocalGameStart(const std::filesystem::path& dataDir, const std::filesystem::path& cloudDir)
      : engine(Config(dataDir)) {
    InstallLocalServices(engine, dataDir, cloudDir);
    manager = &EnsureGameServicesManager(platform::ContentFolder());
  }

  platform::ServicesKit& kit() { return engine.Get<platform::Services>().kit(); }

  // Runs frames until `done` holds; false when it still does not after `maxFrames`.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 30) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) engine.RunFrames(1, 1.0 / 60.0);
    return done();
  }
  void Frames(int count) { engine.RunFrames(count, 1.0 / 60.0); }

  // The manager's first frames: the silent sign-in and the lists it loads after it.
  bool SignedIn() {
    return FramesUntil([this] { return manager->serviceInitialized && !manager->achievementsDescription.empty(); });
  }

  // The account's progress as the service keeps it, key to percent; none when the load failed.
  std::optional<std::map<std::string, double>> StoredProgress() {
    struct Answer {
      bool arrived = false;
      std::optional<std::map<std::string, double>> progress;
    };
    const auto answer = std::make_shared<Answer>();  // the kit may answer after a timed-out wait
    kit().LoadAchievements([answer](std::vector<platform::AchievementProgress> entries,
                                    const std::optional<platform::ServicesError>& error) {
      answer->arrived = true;
      if (error) return;
      answer->progress.emplace();
      for (const auto& entry : entries) (*answer->progress)[entry.id] = entry.percentCompleted;
    });
    FramesUntil([&] { return answer->arrived; });
    return answer->progress;
  }

  platform::Engine engine;
  UniversalGameServicesManager* manager = nullptr;

 private:
  static platform::EngineConfig Config(const std::filesystem::path& dataDir) {
    platform::EngineConfig config;
    config.dataDir = dataDir.string();
    return config;
  }
};
