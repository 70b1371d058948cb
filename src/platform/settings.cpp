#include "platform/settings.h"

#include <cstdint>
#include <filesystem>

#include "platform/engine.h"
#include "platform/storage.h"

namespace platform {
namespace {

constexpr const char* kSettingsFileName = "settings.sqlite3";
constexpr std::uint64_t kRetryEveryFrames = 30;  // waiting writes are tried again this often

// The running engine's store; the engine closes it when it goes. Writes that had to
// wait are tried again from the frame loop, so they reach the file soon after the
// lock or the disk allows, even when the game writes nothing more.
class SettingsService : public EngineService {
 public:
  explicit SettingsService(Engine& engine)
      : store_((std::filesystem::path(ResolveDataFolder(engine.dataDir())) / kSettingsFileName).string()) {}

  SettingsStore& store() { return store_; }

  void OnLateUpdate() override {
    if (++frames_ % kRetryEveryFrames == 0) store_.RetryWrites();
  }

 private:
  SettingsStore store_;
  std::uint64_t frames_ = 0;
};

SettingsStore& Store() { return Engine::Current().Get<SettingsService>().store(); }

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

std::string PlayerPrefs::SaveProblem() { return Store().SaveProblem(); }

PlayerPrefs::Batch::Batch() : batch_(Store()) {}

}  // namespace platform
