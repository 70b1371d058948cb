// The SDL window with its GL context (see platform/window.h).
#include <SDL.h>

#include <cstdlib>

#include "platform/log.h"
#include "platform/sdl/sdl_input.h"
#include "platform/window.h"

namespace platform {
namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;

// Mesa's software rasteriser starts a thread per core and wakes every one of them for
// each frame; a 720p frame of this game needs four to stay well inside its 16.7 ms,
// and each thread beyond them only adds the cost of waking it (at 4 rather than 15
// threads a race took a fifth less processor time at the same frame times). A player's
// own LP_NUM_THREADS is kept; other drivers ignore the variable.
constexpr const char* kSoftwareRasteriserThreads = "4";

void RequestGlContext() {
  ::setenv("LP_NUM_THREADS", kSoftwareRasteriserThreads, 0);  // read when the driver starts
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A window drawn without multisampling is drawn straight into (software rasterisers
  // cannot spare the copy); otherwise the renderer draws into a picture of its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The display refreshes at `fps` (within a hertz), as far as SDL can tell.
bool RefreshMatches(SDL_Window* window, int fps) {
  SDL_DisplayMode mode;
  if (fps <= 0 || SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0) return false;
  return mode.refresh_rate > 0 && std::abs(mode.refresh_rate - fps) <= 1;
}

// Vsync when the display refreshes at the cap and the driver lets it; else none, so
// presenting never waits.
bool ChooseVsync(SDL_Window* window, bool hidden, int frameCap) {
  const bool vsync = !hidden && RefreshMatches(window, frameCap) && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);
  return vsync;
}

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, SDL_GLContext context, bool hidden, bool vsync)
      : window_(window), context_(context), hidden_(hidden), vsync_(vsync) {}
  ~SdlWindow() override {
    events_.CloseControllers();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool PumpEvents(Engine& engine) override {
    events_.BeginPump();
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
      Handle(engine, event);
      any = true;
    }
    engine.SetScreenSize(width(), height());
    return any;
  }

  void Present() override { SDL_GL_SwapWindow(window_); }
  ManualInput& input() override { return events_.state(); }

  void SetFullscreen(bool on) override {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Debug::LogError(std::string("window: fullscreen switch failed: ") + SDL_GetError());
    }
  }
  bool fullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

  bool vsync() const override { return vsync_; }
  void SetFrameCap(int frameCap) override { vsync_ = ChooseVsync(window_, hidden_, frameCap); }
  int width() const override { return DrawableSize().x; }
  int height() const override { return DrawableSize().y; }

 private:
  struct Size {
    int x, y;
  };
  Size DrawableSize() const {
    Size size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
  }

  // Drawable pixels per window coordinate (above 1 on high-density screens).
  float PixelScale() const {
    int windowWidth = 0;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    return windowWidth > 0 ? static_cast<float>(width()) / static_cast<float>(windowWidth) : 1.0f;
  }

  void Handle(Engine& engine, const SDL_Event& event) {
    if (event.type == SDL_QUIT) engine.RequestQuit();
    // Phones say so directly; desktops by taking the focus away.
    if (event.type == SDL_APP_WILLENTERBACKGROUND) SetPaused(engine, true);
    if (event.type == SDL_APP_DIDENTERFOREGROUND) SetPaused(engine, false);
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(engine, event.window);
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen());
    events_.Handle(event, PixelScale(), {static_cast<float>(width()), static_cast<float>(height())});
  }

  void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(engine, true); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(engine, false); break;
      default: break;
    }
  }

  // The game hears of each change once, whichever event brought it.
  void SetPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine.SetApplicationPaused(paused);
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  bool hidden_;
  bool vsync_;
  bool paused_ = false;
  sdl::EventInput events_;
};

// Cleared through SDL's own look-up of the GL entry points: the renderer's loader is not
// started yet, and this one picture needs only two calls.
void ShowColour(SDL_Window* window, const Color& colour) {
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned int);
  constexpr unsigned int kColorBufferBit = 0x4000;  // GL_COLOR_BUFFER_BIT
  const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  if (!clearColor || !clear) return;
  clearColor(colour.r, colour.g, colour.b, 1);
  clear(kColorBufferBit);
  SDL_GL_SwapWindow(window);
}

Uint32 WindowFlags(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return flags;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // A tap is a touch only: no made-up mouse click next to it, no touch made up from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("window: no video: ") + SDL_GetError();
    return nullptr;
  }
  RequestGlContext();
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, WindowFlags(options));
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    error = std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  const bool vsync = ChooseVsync(window, options.hidden, options.frameCap);
  if (options.openingColour && !options.hidden) ShowColour(window, *options.openingColour);
  // Controllers are welcome but not needed: the game plays without them.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Debug::LogWarning(std::string("window: no game controllers: ") + SDL_GetError());
  return std::make_unique<SdlWindow>(window, context, options.hidden, vsync);
}

}  // namespace platform
