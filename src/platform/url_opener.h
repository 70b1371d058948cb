// Opening web addresses in the desktop's browser.
//
// Only http and https addresses are handed on; anything else (file:, javascript:, an
// address with spaces, quotes, pipes or control characters, which no well-formed URL
// holds) is refused and logged. The address goes to the desktop's opener (xdg-open) as
// one argument of its own, never through a shell, and the game does not wait for it:
// the opener's process is reaped in the background so none is left behind as a zombie.
// A headless engine (tests, scripted runs) only logs what it would open. Tests hand the
// service a spawner of their own to see the exact command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace platform {

// Starts a program with these arguments (argv[0] is looked up on PATH); false when it
// could not be started.
using ProcessSpawner = std::function<bool(const std::vector<std::string>& argv)>;

// Whether the address may be handed to the browser (see above).
bool IsOpenableUrl(std::string_view url);

// Starts the program without a shell and without waiting for it; a background thread
// reaps it when it ends.
bool SpawnDetached(const std::vector<std::string>& argv);

class UrlOpener : public EngineService {
 public:
  static constexpr const char* kOpener = "xdg-open";

  explicit UrlOpener(Engine& engine);
  void SetSpawner(ProcessSpawner spawner) { spawner_ = std::move(spawner); }
  // True when the opener was started.
  bool Open(std::string_view url);

 private:
  ProcessSpawner spawner_;  // none: only log
};

}  // namespace platform
