// Opening web addresses in the desktop's browser.
//
// Only http and https addresses are handed on; anything else (file:, javascript:, an
// address with spaces, quotes, pipes or control characters, which no well-formed URL
// holds) is refused and logged. A windowed game hands the address to SDL's URL opener
// (the SDL backend, `OpenUrlWithSdl`), which starts the desktop's opener with the
// address as one argument of its own, never through a shell, and does not leave the
// game waiting for the browser. A headless engine (tests, scripted runs) only logs
// what it would open. Tests hand the service an opener of their own to see the exact
// address that would leave the game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace platform {

// Opens an address that passed the check; false when the system could not.
using UrlHandler = std::function<bool(const std::string& url)>;

// Whether the address may be handed to the browser (see above).
bool IsOpenableUrl(std::string_view url);

// The SDL backend's opener (platform/sdl/sdl_url_opener.cpp).
bool OpenUrlWithSdl(const std::string& url);

class UrlOpener : public EngineService {
 public:
  explicit UrlOpener(Engine& engine);
  void SetHandler(UrlHandler handler) { handler_ = std::move(handler); }
  // True when the address was handed on.
  bool Open(std::string_view url);

 private:
  UrlHandler handler_;  // none: only log
};

}  // namespace platform
