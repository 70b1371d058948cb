// The desktop player's own options: fullscreen, the frame cap and whether ads show here, the bound keys
// in controls/KeyBindings.h. They are not progress: they live in a store of their own,
// `options.sqlite3` in the options folder (platform::ResolveOptionsFolder: the XDG
// config folder, or the data folder a run is given), so a progress reset (which empties
// the settings store) keeps them, and a cloud copy of the progress never carries them.
//
// Read once per engine, strictly: a stored value of the wrong type, unknown or out of
// range is logged and the default used in its place. Every change is written through at
// once. The launcher reads the same file before the engine exists (`ReadFile`), to open
// its window as the player left it; a choice on its command line is in effect for that
// run only (`UseForThisRun`) and is never stored.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/settings.h"

class DesktopOptions {
 public:
  static constexpr const char* kFileName = "options.sqlite3";
  static constexpr bool kDefaultFullscreen = false;
  static constexpr int kDefaultFrameCap = 60;
  static constexpr bool kDefaultShowAds = true;
  // The caps a player can choose, in the order the options screen steps through them;
  // frames per second, 0 for none.
  static constexpr std::array<int, 4> kFrameCaps = {30, 60, 120, 0};

  struct Display {
    bool fullscreen = kDefaultFullscreen;
    int frameCap = kDefaultFrameCap;  // frames per second, 0: uncapped
  };

  // The options stored in the options folder `folder`, for the launcher.
  static Display ReadFile(const std::string& folder);
  // Earlier games kept the options in the data folder: a store found there moves to
  // `folder` unless `folder` has one already. False, logged, when it could not move.
  static bool AdoptStoreFrom(const std::string& oldFolder, const std::string& folder);
  // What is in effect now.
  static Display display();
  // Changes and stores the option; a frame cap that is not one of kFrameCaps is logged
  // and changes nothing.
  static void SetFullscreen(bool on);
  static void SetFrameCap(int framesPerSecond);
  // Off: no banner and no buttons that offer a rewarded ad.
  static bool ShowAds();
  static void SetShowAds(bool on);
  // The command line's choices: in effect and shown until the player changes them, not stored.
  static void UseForThisRun(std::optional<bool> fullscreen, std::optional<int> frameCap);

  // The running engine's options store (opened on first use), for the key bindings.
  static platform::SettingsStore& Store();
  // The int stored under `key` when it is one of `allowed`; else `fallback`, logged when
  // something unreadable was stored.
  static int ReadChoice(const platform::SettingsStore& store, std::string_view key, std::span<const int> allowed,
                        int fallback);
};
