// Scenes, templates and resources: how the game's objects come to exist.
//
// A template (a "prefab", a vehicle template, a track module) is a named builder
// function that makes a fresh object hierarchy. Code may attach values to a template at
// run time (`AfterBuild`), and everything built from it afterwards carries them.
// Instantiating runs the builder inside a construction scope: Awake and OnEnable of the
// new components run when the whole hierarchy is built, in creation order.
//
// Scenes are builders registered by name; `LoadScene` takes effect at the end of the
// frame: every object not kept with `DontDestroyOnLoad` is destroyed, then the new
// scene is built. Resources are templates registered under a path ("Prefabs/Bridge").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameobject.h"

namespace platform {

class Template {
 public:
  using Builder = std::function<GameObject*()>;
  using Patch = std::function<void(GameObject&)>;

  Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  // A value set on the template: applied to every object built from it from now on.
  void AfterBuild(Patch patch) { patches_.push_back(std::move(patch)); }
  // Builds without placing; most code wants `Instantiate`.
  GameObject* Build() const;

 private:
  std::string name_;
  Builder builder_;
  std::vector<Patch> patches_;
};

using TemplateRef = std::shared_ptr<Template>;

inline TemplateRef MakeTemplate(std::string name, Template::Builder builder) {
  return std::make_shared<Template>(std::move(name), std::move(builder));
}

GameObject* Instantiate(const Template& source);
GameObject* Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent = nullptr);

// Deferred to the end of the frame, or to the end of the frame in which the delay ends.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
// Keeps a root object (with its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// All live components of type T on active objects, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  const auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder builder);
  static bool Exists(std::string_view name);
  // Every registered scene, in name order.
  static std::vector<std::string> GetSceneNames();
  // Takes effect at the end of the frame; an unknown name logs an error and the
  // current scene stays.
  static void LoadScene(std::string_view name);
  static const std::string& GetActiveSceneName();
};

class Resources {
 public:
  static void Register(std::string path, TemplateRef source);
  // nullptr (and a log line) when nothing is registered under the path.
  static TemplateRef Load(std::string_view path);
};

// Runs a block of object creation as one construction scope (scene builders, tests).
class ConstructionScope {
 public:
  ConstructionScope();
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace platform

#include "platform/engine.h"

template <class T>
std::vector<T*> platform::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  for (GameObject* object : Engine::Current().objects()) {
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (T* t : object->GetComponents<T>()) found.push_back(t);
  }
  return found;
}
