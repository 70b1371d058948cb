#include "scenes/DemoScene.h"

#include "platform/gui_button.h"
#include "platform/gui_text.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/DemoController.h"
#include "scenes/GuiCamera.h"

namespace {

using namespace platform;

GameObject* MakeShape(const char* name, MeshRenderer::MeshKind kind, Vec3 position, Color color) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->meshKind = kind;
  renderer->material().color = color;
  return object;
}

template <class T>
T* MakeGuiElement(const char* name, Vec3 position, float width, float height) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::GUI);
  object->transform().SetPosition(position);
  T* element = object->AddComponent<T>();
  element->SetSize(width, height);
  return element;
}

void BuildDemo() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition({0, 1, -10});
  BuildGuiCamera();

  auto* director = GameObject::Create("Demo")->AddComponent<DemoController>();
  director->spinner = MakeShape("Spinner", MeshRenderer::MeshKind::Box, {-2, 1, 0}, {0.9f, 0.4f, 0.1f});
  director->ball = MakeShape("Ball", MeshRenderer::MeshKind::Sphere, {0, 1, 0}, {1.0f, 0.8f, 0.1f});

  auto* button = MakeGuiElement<UIButton>("PressMe", {0, -250, 0}, 240, 80);
  button->methodToInvoke = DemoController::kOnPressed;
  button->scriptWithMethodToInvoke = director;
  director->label = MakeGuiElement<SpriteText>("PressCount", {0, -150, 0}, 400, 50);
  director->label->text = "Press the button";
}

}  // namespace

void RegisterDemoScene() { SceneManager::Register("Demo", BuildDemo); }
