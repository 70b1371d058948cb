// Keeps the window and the frame pacer on the desktop options while the game runs in
// real time: a change made on the options screen is applied at once, and a fullscreen
// switch the window made by itself (F11) is stored as the player's choice. Called once
// a frame, after the window's events.
#pragma once

#include "app/FramePacer.h"
#include "platform/window.h"

class DisplaySync {
 public:
  // `frameCap`: the cap the pacer runs at now.
  DisplaySync(platform::Window& window, FramePacer& pacer, int frameCap);

  void Apply();

 private:
  void ApplyFullscreen();

  platform::Window& window_;
  FramePacer& pacer_;
  bool fullscreen_;  // as the window was last seen
  bool wanted_;      // as the options last asked
  int frameCap_;     // as the pacer runs
};
