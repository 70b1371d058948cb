#include "controls/GuiCameraRescale.h"

#include "platform/gui_manager.h"
#include "platform/render.h"

GuiCameraRescale* GuiCameraRescale::Instance() {
  GuiCameraRescale* rescale = instance();
  if (rescale) rescale->Rescale();
  return rescale;
}

void GuiCameraRescale::Rescale() {
  if (isRescaled) return;
  for (platform::Camera* camera : platform::UIManager::instance().uiCameras()) {
    const float aspect = camera->aspect();
    if (camera->orthographic && aspect > 0 && aspect < normalAspectRatio) {
      camera->orthographicSize = normalWidth / (2 * aspect);
    }
  }
  isRescaled = true;
}
