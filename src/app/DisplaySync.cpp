#include "app/DisplaySync.h"

#include "progress/DesktopOptions.h"

DisplaySync::DisplaySync(platform::Window& window, FramePacer& pacer, int frameCap)
    : window_(window), pacer_(pacer), fullscreen_(window.fullscreen()), frameCap_(frameCap) {}

void DisplaySync::Apply() {
  ApplyFullscreen();
  const int frameCap = DesktopOptions::display().frameCap;
  if (frameCap == frameCap_) return;
  frameCap_ = frameCap;
  window_.SetFrameCap(frameCap);
  pacer_.SetCap(frameCap, window_.vsync());
}

void DisplaySync::ApplyFullscreen() {
  const bool wanted = DesktopOptions::display().fullscreen;
  if (window_.fullscreen() != fullscreen_) {
    fullscreen_ = window_.fullscreen();
    if (wanted != fullscreen_) DesktopOptions::SetFullscreen(fullscreen_);
  } else if (wanted != fullscreen_) {
    window_.SetFullscreen(wanted);
    fullscreen_ = window_.fullscreen();
  }
}
