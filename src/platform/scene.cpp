/*
 * Builds objects from templates and forwards destruction, scene and resource calls to the current
 * engine. Loading a scene here only records a request, while instantiating runs the builder and
 * its patches at once, inside a construction scope.
 */
#include "platform/scene.h"

#include "platform/log.h"
#include "platform/scene_registry.h"

namespace platform {

GameObject* Template::Build() const {
  GameObject* root = builder_();
  if (root) {
    // Patches run in the order they were added, so a later one can override an earlier one.
    for (const Patch& patch : patches_) patch(*root);
  }
  return root;
}

GameObject* Instantiate(const Template& source) {
  ConstructionScope scope;
  return source.Build();
}

GameObject* Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
  // Stays open until the function returns, so Awake and OnEnable find the parent, position and
  // rotation already set.
  ConstructionScope scope;
  GameObject* root = source.Build();
  if (!root) return nullptr;
  // Parented first, so that position and rotation are applied under the final parent.
  if (parent) root->transform().SetParent(parent, false);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  return root;
}

void Destroy(GameObject* object, float delaySeconds) {
  if (object) Engine::Current().RequestDestroy(*object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
  if (component) Engine::Current().RequestDestroy(*component, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
  // Passing a child keeps its whole hierarchy, since the root is what gets marked.
  if (object) Engine::Current().KeepOnLoad(object->transform().root().gameObject());
}

void SceneManager::Register(std::string name, Builder builder) {
  Engine::Current().scenes().Register(std::move(name), std::move(builder));
}

bool SceneManager::Exists(std::string_view name) { return Engine::Current().scenes().Exists(name); }

std::vector<std::string> SceneManager::GetSceneNames() { return Engine::Current().scenes().names(); }

void SceneManager::LoadScene(std::string_view name) {
  SceneRegistry& scenes = Engine::Current().scenes();
  if (!scenes.Exists(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return;
  }
  // Stores the name only; a second request before the load happens replaces the first.
  scenes.RequestLoad(std::string(name));
}

const std::string& SceneManager::GetActiveSceneName() { return Engine::Current().scenes().activeName(); }

void Resources::Register(std::string path, TemplateRef source) {
  Engine::Current().scenes().RegisterResource(std::move(path), std::move(source));
}

TemplateRef Resources::Load(std::string_view path) {
  TemplateRef found = Engine::Current().scenes().FindResource(path);
  if (!found) Debug::Log("Resources.Load: nothing at '" + std::string(path) + "'");
  return found;
}

ConstructionScope::ConstructionScope() { Engine::Current().BeginConstruction(); }

// Ending in the destructor closes the scope on early returns and exceptions too, keeping begin and
// end paired.
ConstructionScope::~ConstructionScope() { Engine::Current().EndConstruction(); }

}  // namespace platform
