// Keeps the designed GUI width on screen: on a screen narrower than 3:2 every
// orthographic GUI camera is widened (its half height raised) until it shows
// `normalWidth` GUI units across. Wider screens keep the 768-unit-high view and simply
// show more at the sides, where screen-anchored elements follow the edges.
//
// One per scene, next to the GUI camera. The rescale runs once, when the singleton is
// created or first found; screen-anchored elements ask for it before they measure the
// camera, so the order in which the scene builds them does not matter.
#pragma once

#include "platform/singleton.h"

class GuiCameraRescale : public platform::SceneSingleton<GuiCameraRescale> {
 public:
  float normalAspectRatio = 1.5f;  // width/height below which the GUI cameras are widened
  float normalWidth = 1152;        // visible width, GUI units, kept on narrower screens
  bool isRescaled = false;

  // The scene's instance, with the rescale done; none when the scene has no rescaler.
  static GuiCameraRescale* Instance();
  void Rescale();

 protected:
  void Awake() override { Rescale(); }
};
