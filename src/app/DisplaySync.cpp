#include "app/DisplaySync.h"

#include "progress/DesktopOptions.h"

DisplaySync::DisplaySync(platform::Window& window, FramePacer& pacer, int frameCap)
    : window_(window),
      pacer_(pacer),
      fullscreen_(window.fullscreen()),
      wanted_(DesktopOptions::display().fullscreen),
      frameCap_(frameCap) {}

void DisplaySync::Apply() {
  ApplyFullscreen();
  const int frameCap = DesktopOptions::display().frameCap;
  if (frameCap == frameCap_) return;
  frameCap_ = frameCap;
  window_.SetFrameCap(frameCap);
  pacer_.SetCap(frameCap, window_.vsync());
}

// Each side acts only on a change of its own, so a switch the window refuses is tried
// once, not every frame.
void DisplaySync::ApplyFullscreen() {
  if (window_.fullscreen() != fullscreen_) {
    fullscreen_ = wanted_ = window_.fullscreen();
    if (DesktopOptions::display().fullscreen != fullscreen_) DesktopOptions::SetFullscreen(fullscreen_);
    return;
  }
  const bool wanted = DesktopOptions::display().fullscreen;
  if (wanted == wanted_) return;
  wanted_ = wanted;
  window_.SetFullscreen(wanted);
  fullscreen_ = window_.fullscreen();
}
