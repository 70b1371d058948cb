// The app around the game: its data folder, quitting, web addresses, the screen.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Application {
 public:
  // The app's private persistent data folder (`--data-dir`, else $XDG_DATA_HOME/torvique).
  static const std::string& persistentDataPath();
  // True in debug builds: the engine's editor-only diagnostics are logged there.
  static constexpr bool isEditor() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
  }
  static void Quit();
  static bool quitRequested();
  // Hands an http or https address to the desktop's browser without waiting; refuses
  // anything else. Headless, only logs it (see url_opener.h).
  static void OpenURL(std::string_view url);
};

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace platform
