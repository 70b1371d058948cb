/*
 * Puts a camera and its rescaler on one new object, which draws after the world and sees a single
 * layer.
 */
#include "scenes/GuiCamera.h"

#include "controls/GuiCameraRescale.h"

#include "platform/gameobject.h"
#include "platform/gui_manager.h"
#include "platform/layers.h"
#include "platform/render.h"

platform::Camera* BuildGuiCamera() {
  using namespace platform;
  GameObject* object = GameObject::Create("GUICamera");
  object->SetLayer(LayerMask::GUI);
  object->transform().SetPosition({0, 0, -100});
  auto* camera = object->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 384;  // half of the 768-unit-high GUI view
  camera->clearColor = false;      // drawn over the world
  camera->depth = 10;
  // The mask holds one bit per layer, so the layer index is shifted here, whereas SetLayer takes
  // it as it stands.
  camera->cullingMask = 1u << LayerMask::GUI;
  UIManager::instance().AddCamera(*camera);
  object->AddComponent<GuiCameraRescale>();
  return camera;
}
