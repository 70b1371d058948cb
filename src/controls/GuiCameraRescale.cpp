/*
 * Fits the GUI cameras to the screen's shape once per screen size. isRescaled turns further
 * Rescale calls into no-ops until Update sees a new size and clears it.
 */
#include "controls/GuiCameraRescale.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/gui_manager.h"
#include "platform/render.h"
#include "platform/screen_changes.h"

GuiCameraRescale* GuiCameraRescale::Instance() {
  GuiCameraRescale* rescale = instance();
  if (rescale) rescale->Rescale();
  return rescale;
}

void GuiCameraRescale::Rescale() {
  if (isRescaled) return;
  for (platform::Camera* camera : platform::UIManager::instance().uiCameras()) {
    // Must be read before the size is overwritten below, because the first call for a camera
    // records its current size as the designed one.
    const float designed = DesignedHalfHeight(*camera);
    const float aspect = camera->aspect();
    if (camera->orthographic && aspect > 0 && aspect < normalAspectRatio) {
      // An orthographic view is 2 * half height * aspect wide. At 4:3 this gives 1152 / 2.667 =
      // 432, up from 384 for a 768-unit-high view.
      camera->orthographicSize = normalWidth / (2 * aspect);
    } else {
      camera->orthographicSize = designed;
    }
  }
  rescaledWidth_ = platform::Screen::width();
  rescaledHeight_ = platform::Screen::height();
  isRescaled = true;
}

float GuiCameraRescale::DesignedHalfHeight(platform::Camera& camera) {
  const auto known = std::find_if(designed_.begin(), designed_.end(),
                                  [&](const DesignedView& view) { return view.camera == &camera; });
  if (known != designed_.end()) return known->halfHeight;
  designed_.push_back({&camera, camera.orthographicSize});
  return camera.orthographicSize;
}

void GuiCameraRescale::Update() {
  if (platform::Screen::width() == rescaledWidth_ && platform::Screen::height() == rescaledHeight_) return;
  isRescaled = false;
  Rescale();
  screenResized();
  platform::ScreenChanges::Note();
}
