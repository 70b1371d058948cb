/*
 * Keeps the display and ad options in memory for the running engine and in a settings store on
 * disk. An engine service opens the store, reads the options once through ReadChoice and then
 * answers the getters from memory; the setters change that memory first and then the store.
 * ReadFile takes the same reading path with a store of its own, so it needs no engine.
 * AdoptStoreFrom works on the files themselves and so has to run before anything opens a store in
 * the new folder.
 */
#include "progress/DesktopOptions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/engine.h"
#include "platform/log.h"

using platform::SettingsStore;

namespace {

constexpr const char* kFullscreenKey = "Fullscreen";
constexpr const char* kFrameCapKey = "FrameCap";
constexpr const char* kShowAdsKey = "ShowAds";
constexpr std::array<int, 2> kSwitch = {0, 1};
constexpr std::uint64_t kRetryEveryFrames = 30;  // waiting writes are tried again this often

std::filesystem::path StorePath(const std::filesystem::path& folder) { return folder / DesktopOptions::kFileName; }

// Moves the file or copies it where a rename cannot go (another file system).
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& failure) {
  std::filesystem::rename(from, to, failure);
  if (!failure) return true;
  failure.clear();
  // The source is removed only after the copy succeeded, so a failed copy leaves the original
  // where it was.
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, failure) &&
         std::filesystem::remove(from, failure);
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
  // Members are initialised in declaration order, so store_ must stay declared ahead of the two
  // members that are read from it.
  explicit DesktopOptionsService(platform::Engine& engine)
      : store_(StorePath(engine.optionsDir()).string()),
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

DesktopOptions::Display DesktopOptions::ReadFile(const std::string& folder) {
  const SettingsStore store(StorePath(folder).string());
  return ReadDisplay(store);
}

bool DesktopOptions::AdoptStoreFrom(const std::string& oldFolder, const std::string& folder) {
  const std::filesystem::path from = StorePath(oldFolder);
  const std::filesystem::path to = StorePath(folder);
  std::error_code failure;
  // Nothing needs moving when both names lead to one folder, when the new folder has a store, or
  // when the old one has none. If equivalent fails, for instance because a folder does not exist,
  // it returns false and the two file tests decide.
  if (std::filesystem::equivalent(oldFolder, folder, failure) || std::filesystem::exists(to, failure) ||
      !std::filesystem::exists(from, failure)) {
    return true;
  }
  // The journal goes first: the store shows up in its new place only with its latest changes.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    // The empty suffix is the store file itself and must stay last. If a journal part fails to
    // move, the new folder still has no store file, so a later call gets past the test above and
    // carries on with the parts that are left.
    const std::filesystem::path part = from.string() + suffix;
    if (std::filesystem::exists(part, failure) && !MoveFile(part, to.string() + suffix, failure)) {
      platform::Debug::LogWarning("desktop options: " + part.string() + " cannot move to " + folder + ": " +
                                  failure.message());
      return false;
    }
  }
  platform::Debug::Log("desktop options moved from " + oldFolder + " to " + folder);
  return true;
}

DesktopOptions::Display DesktopOptions::display() { return Service().display(); }

void DesktopOptions::SetFullscreen(bool on) {
  Service().display().fullscreen = on;
  Store().SetInt(kFullscreenKey, on ? 1 : 0);
}

void DesktopOptions::SetFrameCap(int framesPerSecond) {
  // Refused before memory or store is touched: 90 is turned down, while 0 passes because it is in
  // the list.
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

// An empty optional leaves that option as it was read from the store. The cap is not compared with
// kFrameCaps here, so the caller answers for its value.
void DesktopOptions::UseForThisRun(std::optional<bool> fullscreen, std::optional<int> frameCap) {
  Display& display = Service().display();
  if (fullscreen) display.fullscreen = *fullscreen;
  if (frameCap) display.frameCap = *frameCap;
}

SettingsStore& DesktopOptions::Store() { return Service().store(); }

int DesktopOptions::ReadChoice(const SettingsStore& store, std::string_view key, std::span<const int> allowed,
                               int fallback) {
  // A key that was never stored is the normal first start, so it gives the fallback without a
  // warning.
  if (!store.HasKey(key)) return fallback;
  // An int key read as another type gives the default, so INT_MIN marks a stored text or float.
  const int value = store.GetInt(key, INT_MIN);
  // The list passed in must not contain INT_MIN, or an unreadable value would count as a choice. A
  // stored frame cap of 90 fails here, is logged and becomes the fallback.
  if (Allowed(allowed, value)) return value;
  platform::Debug::LogWarning("desktop options: the stored \"" + std::string(key) +
                              "\" cannot be read; using " + std::to_string(fallback));
  return fallback;
}
