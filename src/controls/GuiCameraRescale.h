// Keeps the designed GUI width on screen: on a screen narrower than 3:2 every
// orthographic GUI camera is widened (its half height raised) until it shows
// `normalWidth` GUI units across. Wider screens keep the 768-unit-high view and simply
// show more at the sides, where screen-anchored elements follow the edges.
//
// One per scene, next to the GUI camera. The rescale runs when the singleton is created
// or first found; screen-anchored elements ask for it before they measure the camera,
// so the order in which the scene builds them does not matter. It runs again whenever
// the screen changes size (a window resized, a fullscreen switch), from the cameras'
// designed views, and then `screenResized` has every screen-anchored element lay
// itself out for the new shape.
#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/handle.h"
#include "platform/singleton.h"

namespace platform {
class Camera;
}

class GuiCameraRescale : public platform::SceneSingleton<GuiCameraRescale> {
 public:
  float normalAspectRatio = 1.5f;  // width/height below which the GUI cameras are widened
  float normalWidth = 1152;        // visible width, GUI units, kept on narrower screens
  bool isRescaled = false;
  // After a change of screen size, once the cameras are rescaled for it.
  platform::Event<> screenResized;

  // The scene's instance, with the rescale done; none when the scene has no rescaler.
  static GuiCameraRescale* Instance();
  void Rescale();

 protected:
  void Awake() override { Rescale(); }
  // Watches the screen size; runs while the game is paused too.
  void Update() override;

 private:
  // The half height a camera had before any rescale: what it shows on a wide screen.
  float DesignedHalfHeight(platform::Camera& camera);

  struct DesignedView {
    platform::Ref<platform::Camera> camera;
    float halfHeight;
  };
  std::vector<DesignedView> designed_;
  int rescaledWidth_ = 0, rescaledHeight_ = 0;  // screen pixels the rescale was made for
};
