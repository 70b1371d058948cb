/*
 * Keeps each object's cached active flag in step with its ancestors and tells the engine which
 * components start or stop being active. SetActive and a change of parent both lead to
 * RefreshActiveInHierarchy, which passes a changed state to the components first and then down to
 * the children. The scene queries scan the running engine's objects and read the same cached flag.
 */
#include "platform/gameobject.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/screen_changes.h"

namespace platform {

GameObject* GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  ScreenChanges::Note();  // a panel or a dialog shown or hidden
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Descendants depend on this object only through this flag, so an unchanged result ends the walk
  // here.
  if (active == activeInHierarchy_) return;
  // Stored before the callbacks and the recursion: the children read it from their parent, and a
  // callback that asks sees the new state.
  activeInHierarchy_ = active;
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (active) engine_.Activate(c);
    else engine_.Deactivate(c);
  }
  for (std::size_t i = 0; i < transform_.children().size(); ++i) {
    transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  // The component has its owner and its place in the list before the engine hears of it, so code
  // run from OnComponentAdded can already find both.
  components_.push_back(std::move(component));
  engine_.OnComponentAdded(c);
}

bool GameObject::SendMessage(std::string_view operation) {
  bool received = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.IsBehaviour() || c.destroyed()) continue;
    // The unchecked cast relies on the IsBehaviour test just above.
    auto& behaviour = static_cast<Behaviour&>(c);
    if (behaviour.HasOperation(operation)) {
      behaviour.CallOperation(operation);
      received = true;
    }
  }
  if (!received) Debug::Log("SendMessage " + std::string(operation) + " has no receiver!");
  return received;
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* object : Engine::Current().objects()) {
    if (object->activeInHierarchy_ && object->name_ == name) return object;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* object : Engine::Current().objects()) {
    if (object->activeInHierarchy_ && object->tag_ == tag) return object;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* object : Engine::Current().objects()) {
    if (object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object);
  }
  return found;
}

}  // namespace platform
