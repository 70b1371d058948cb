#include "scenes/DemoScene.h"

#include "platform/scene.h"

void RegisterDemoScene() {
  platform::SceneManager::Register("Demo", [] { platform::GameObject::Create("Demo"); });
}
