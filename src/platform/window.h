// The desktop window: an OS window with an OpenGL 3.3 core context, and the devices
// (keys, mouse, touch) read through it.
//
// The launcher opens one window before the first frame and keeps it for the whole
// run. Each frame it calls `PumpEvents` before `Engine::Frame` (the engine then polls
// `input()`, a `ManualInput` that the window fills from the OS events, so scripts and
// bots can press on it too) and `Present` after it. Pumping also keeps the engine's
// screen size on the window's drawable size, turns focus loss into the app going to
// the background (`Engine::SetApplicationPaused`), a close request into a quit, and
// F11 into a fullscreen toggle. A hidden window only provides the GL context for
// offscreen pictures (`--screenshot`).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/math.h"

namespace platform {

struct WindowOptions {
  std::string title = "Torvique";
  int width = 1280;  // pixels
  int height = 720;  // pixels
  bool fullscreen = false;
  bool hidden = false;  // no window on screen: a GL context for offscreen drawing only
  int frameCap = 60;    // frames per second the game paces itself to; 0: no cap
  // Shown in a visible window as soon as its context exists, so the player sees the
  // game's first colour while the renderer and the first scene are still being built.
  std::optional<Color> openingColour;
};

class Window {
 public:
  // The window with its GL context current on this thread, or null with `error` set
  // (no display, no GL 3.3); a visible one already shows `openingColour` when given.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

  virtual ~Window() = default;
  // Reads every pending OS event into the input state and the engine (see above);
  // true when there was any.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Shows the frame drawn into the window.
  virtual void Present() = 0;
  virtual ManualInput& input() = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;
  // Presenting waits for the display's refresh. Only turned on when the display
  // refreshes at the frame cap, so the cap always means what it says.
  virtual bool vsync() const = 0;
  // The frame cap changed (frames per second, 0: none): vsync is chosen again for it.
  virtual void SetFrameCap(int frameCap) = 0;
  // Drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
};

}  // namespace platform
