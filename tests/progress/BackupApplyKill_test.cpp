// Killing the game while it restores a backup record: whatever moment the kill lands
// on, the next start finds the progress it had before or the record's, keys and ghost
// runs alike, never a mix. A forked copy of the test restores two records in turn, each
// with a run on every level, and is killed with SIGKILL at random moments (half of them
// once a run is being staged); the test then starts on the folder as the game does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include "platform/engine.h"
#include "platform/log.h"
#include "progress/BackupRestore.h"
#include "progress/backup_restore_fixture.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace backup_restore_test;
using platform::PlayerPrefs;

namespace {

constexpr int kRounds = 16;
constexpr int kSamples = 3000;  // runs as long as real ones, so staging them takes a while
constexpr int kRestoresPerChild = 1000;

// What the game finds stored: every key a restore writes, and the ghost files.
struct Progress {
  std::map<std::string, std::string> keys;
  std::map<std::string, Bytes> files;  // ghost files and any staged run left over
  bool operator==(const Progress&) const = default;
};

std::vector<std::string> RestoredKeys() {
  std::vector<std::string> keys = {
      "Cash", "Diamonds", "LikedFacebook", "FollowedTwitter", "CoinMultiplier", backup_restore::kStagedLevelsKey};
  const auto indexed = [&](const char* prefix, int count) {
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  };
  for (const char* prefix : {"Distance", "LevelUnlocked", "GhostEnemy", "VehicleGhost"})
    indexed(prefix, PlayerData::LEVELS);
  for (const char* prefix : {"Unlocked", "Engine", "Suspension", "Wheel", "WheelDrive", "Gas"})
    indexed(prefix, PlayerData::VEHICLES);
  indexed("CharacterUnlocked", PlayerData::CHARACTERS);
  return keys;
}

platform::EngineConfig On(const fs::path& folder) {
  platform::EngineConfig config;
  config.dataDir = folder.string();
  return config;
}

// Starts on the folder as the game does (finishing or undoing a restore cut short).
Progress Loaded(const fs::path& folder) {
  platform::Engine engine(On(folder));
  PlayerData::LoadLocalData();
  Progress progress;
  for (const std::string& key : RestoredKeys()) {
    progress.keys[key] = PlayerPrefs::HasKey(key)
                             ? std::to_string(PlayerPrefs::GetInt(key, INT_MIN)) + "/" + PlayerPrefs::GetString(key)
                             : "-";
  }
  for (const auto& [name, bytes] : FolderBytes(folder)) {
    if (name.starts_with("ghost")) progress.files[name] = bytes;
  }
  return progress;
}

// Restores the records in turn, `times` restores in all.
void Restore(const fs::path& folder, const std::vector<Bytes>& records, int times) {
  platform::Engine engine(On(folder));
  PlayerData::LoadLocalData();
  auto* runner = platform::GameObject::Create("restore")->AddComponent<RestoreRunner>();
  for (int i = 0; i < times; ++i) {
    runner->StartCoroutine(PlayerData::ParseAndroidData(records[static_cast<std::size_t>(i) % records.size()], false));
    engine.RunFor(1.2);
  }
}

// The folder's progress after restoring `record` into a copy of it.
Progress AfterRestoring(const fs::path& folder, const Bytes& record, const fs::path& copy) {
  fs::copy(folder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Restore(copy, {record}, 1);
  return Loaded(copy);
}

bool Staging(const fs::path& folder) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().ends_with(".incoming")) return true;
  }
  return false;
}

pid_t StartRestoring(const fs::path& folder, const std::vector<Bytes>& records) {
  const pid_t child = fork();
  if (child != 0) return child;
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  Restore(folder, records, kRestoresPerChild);
  _exit(0);
}

}  // namespace

TEST(BackupApplyKillTest, AKilledRestoreLeavesTheOldProgressOrTheRecordsNeverAMix) {
  platform::LogCapture log;
  const ScratchFolder folder("restore-kill"), copies("restore-kill-copies");
  {
    platform::Engine engine(On(folder));
    SeedLocalProgress();
  }
  const std::vector<Bytes> records = {android_data::Serialize(backup_records::Full(kSamples, 1)),
                                      android_data::Serialize(backup_records::Full(kSamples, 2))};
  const Progress before = Loaded(folder);
  const auto started = std::chrono::steady_clock::now();
  const Progress first = AfterRestoring(folder, records[0], copies / "first");
  const auto restoreTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  const Progress second = AfterRestoring(folder, records[1], copies / "second");
  ASSERT_NE(before, first);
  ASSERT_NE(first, second);

  std::mt19937 random(20261225);
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = StartRestoring(folder, records);
    ASSERT_GT(child, 0);
    if (round % 2 == 0) {
      const auto giveUp = std::chrono::steady_clock::now() + 4 * restoreTime;
      while (!Staging(folder) && std::chrono::steady_clock::now() < giveUp) {
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, 3 * restoreTime.count())(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the restoring copy ended on its own: " << status;
    const Progress found = Loaded(folder);
    EXPECT_TRUE(found == before || found == first || found == second) << "a mix of old and restored progress";
  }
}
