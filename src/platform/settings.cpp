#include "platform/settings.h"

#include <filesystem>

#include "platform/engine.h"
#include "platform/storage.h"

namespace platform {
namespace {

constexpr const char* kSettingsFileName = "settings.sqlite3";

// The running engine's store; the engine closes it when it goes.
class SettingsService : public EngineService {
 public:
  explicit SettingsService(Engine& engine)
      : store_((std::filesystem::path(ResolveDataFolder(engine.dataDir())) / kSettingsFileName).string()) {}

  SettingsStore& store() { return store_; }

 private:
  SettingsStore store_;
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

}  // namespace platform
