#include "progress/DesktopOptions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"

using platform::SettingsStore;

namespace {

constexpr const char* kFullscreenKey = "Fullscreen";
constexpr const char* kFrameCapKey = "FrameCap";
constexpr const char* kShowAdsKey = "ShowAds";
constexpr std::array<int, 2> kSwitch = {0, 1};
constexpr std::uint64_t kRetryEveryFrames = 30;  // waiting writes are tried again this often

std::string StorePath(const std::string& dataFolder) {
  return (std::filesystem::path(dataFolder) / DesktopOptions::kFileName).string();
}

DesktopOptions::Display ReadDisplay(const SettingsStore& store) {
  DesktopOptions::Display display;
  display.fullscreen = DesktopOptions::ReadChoice(store, kFullscreenKey, kSwitch, display.fullscreen ? 1 : 0) == 1;
  display.frameCap = DesktopOptions::ReadChoice(store, kFrameCapKey, DesktopOptions::kFrameCaps, display.frameCap);
  return display;
}

// The running engine's options: its store and what is in effect.
class DesktopOptionsService : public platform::EngineService {
 public:
  explicit DesktopOptionsService(platform::Engine& engine)
      : store_(StorePath(platform::ResolveDataFolder(engine.dataDir()))),
        display_(ReadDisplay(store_)),
        showAds_(DesktopOptions::ReadChoice(store_, kShowAdsKey, kSwitch, DesktopOptions::kDefaultShowAds ? 1 : 0) == 1) {}

  SettingsStore& store() { return store_; }
  DesktopOptions::Display& display() { return display_; }
  bool& showAds() { return showAds_; }

  void OnLateUpdate() override {
    if (++frames_ % kRetryEveryFrames == 0) store_.RetryWrites();
  }

 private:
  SettingsStore store_;
  DesktopOptions::Display display_;
  bool showAds_;
  std::uint64_t frames_ = 0;
};

DesktopOptionsService& Service() { return platform::Engine::Current().Get<DesktopOptionsService>(); }

bool Allowed(std::span<const int> allowed, int value) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

}  // namespace

DesktopOptions::Display DesktopOptions::ReadFile(const std::string& dataFolder) {
  const SettingsStore store(StorePath(dataFolder));
  return ReadDisplay(store);
}

DesktopOptions::Display DesktopOptions::display() { return Service().display(); }

void DesktopOptions::SetFullscreen(bool on) {
  Service().display().fullscreen = on;
  Store().SetInt(kFullscreenKey, on ? 1 : 0);
}

void DesktopOptions::SetFrameCap(int framesPerSecond) {
  if (!Allowed(kFrameCaps, framesPerSecond)) {
    platform::Debug::LogWarning("desktop options: " + std::to_string(framesPerSecond) + " is not a frame cap offered");
    return;
  }
  Service().display().frameCap = framesPerSecond;
  Store().SetInt(kFrameCapKey, framesPerSecond);
}

bool DesktopOptions::ShowAds() { return Service().showAds(); }

void DesktopOptions::SetShowAds(bool on) {
  Service().showAds() = on;
  Store().SetInt(kShowAdsKey, on ? 1 : 0);
}

void DesktopOptions::UseForThisRun(std::optional<bool> fullscreen, std::optional<int> frameCap) {
  Display& display = Service().display();
  if (fullscreen) display.fullscreen = *fullscreen;
  if (frameCap) display.frameCap = *frameCap;
}

SettingsStore& DesktopOptions::Store() { return Service().store(); }

int DesktopOptions::ReadChoice(const SettingsStore& store, std::string_view key, std::span<const int> allowed,
                               int fallback) {
  if (!store.HasKey(key)) return fallback;
  // An int key read as another type gives the default, so INT_MIN marks a stored text or float.
  const int value = store.GetInt(key, INT_MIN);
  if (Allowed(allowed, value)) return value;
  platform::Debug::LogWarning("desktop options: the stored \"" + std::string(key) +
                              "\" cannot be read; using " + std::to_string(fallback));
  return fallback;
}
