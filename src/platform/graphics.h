// Drawing the game: the renderer backend behind the components of render.h,
// particles.h and the sprite GUI.
//
// `StartGraphics` adds the renderer to the engine as a service (a GL context must be
// current, i.e. a `Window` is open). From then on every frame's render phase draws
// each enabled camera in ascending depth into a picture of the engine's screen size
// and shows it in the window, or keeps it offscreen when asked to (screenshots).
// `SaveScreenshot` writes the last picture drawn as a PNG file. Headless runs never
// call either.
#pragma once

#include <string>

#include "platform/engine.h"

namespace platform {

struct GraphicsOptions {
  bool offscreen = false;  // draw into an image only; nothing is shown
  // Multisampling of the picture; 0 or 1: none. A window drawn by a software rasteriser
  // goes without (it would cost more than a frame), offscreen pictures never do.
  int samples = 4;
};

// False (with `error`) when the GL context lacks what the renderer needs.
bool StartGraphics(Engine& engine, const GraphicsOptions& options, std::string& error);
// False (with `error`) when nothing was drawn yet or the file cannot be written.
bool SaveScreenshot(Engine& engine, const std::string& path, std::string& error);
// While off, frames are not drawn and the last picture stays (a stopped game that shows
// nothing new need not be drawn again). On at start.
void SetDrawing(Engine& engine, bool on);

}  // namespace platform
