/*
 * Lends out copies of the templates and takes them back, matching object to template by name
 * alone. Fill is guarded and runs from Start as well as from both lending and returning, so
 * callers need not wait for the pool's first frame. Parked copies queue per template: Park adds at
 * the back, GetObjectForType takes from the front.
 */
#include "race/ObjectPool.h"

#include <algorithm>
#include <string>

using namespace platform;

void ObjectPool::Awake() { instance_ = this; }

void ObjectPool::Start() { Fill(); }

void ObjectPool::OnDestroy() {
  // A newer pool may already have taken the slot; only the pool still registered clears it.
  if (instance_.get() == this) instance_ = nullptr;
}

void ObjectPool::Fill() {
  if (filled()) return;
  containerObject = GameObject::Create("ObjectPool");
  pooledObjects.assign(objectTemplates.size(), {});
  for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
    if (!objectTemplates[i]) continue;
    // Amounts {5, 2} with three templates build 5, 2 and the default 3 copies.
    const int copies = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
    for (int n = 0; n < copies; ++n) {
      GameObject* copy = Instantiate(*objectTemplates[i]);
      // The copy must carry its template's exact name, or PoolObject could not find its stock
      // again.
      copy->SetName(objectTemplates[i]->name());
      Park(*copy, i);
    }
  }
}

int ObjectPool::TemplateIndex(std::string_view name) const {
  const auto it = std::find_if(objectTemplates.begin(), objectTemplates.end(),
                               [&](const TemplateRef& t) { return t && t->name() == name; });
  return it == objectTemplates.end() ? -1 : static_cast<int>(it - objectTemplates.begin());
}

void ObjectPool::Park(GameObject& object, std::size_t templateIdx) {
  object.SetActive(false);
  object.transform().SetParent(&containerObject->transform(), false);
  pooledObjects[templateIdx].emplace_back(&object);
}

GameObject* ObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled) {
  Fill();
  const int idx = TemplateIndex(objectType);
  if (idx < 0) return nullptr;
  auto& stock = pooledObjects[static_cast<std::size_t>(idx)];
  // Parked copies destroyed elsewhere leave empty references, which must go before the front one
  // is used.
  std::erase_if(stock, [](const Ref<GameObject>& copy) { return !copy; });
  if (!stock.empty()) {
    GameObject* copy = stock.front().get();
    stock.erase(stock.begin());
    copy->transform().SetParent(nullptr, false);
    SetActiveRecursively(*copy, true);
    return copy;
  }
  if (onlyPooled) return nullptr;
  // An empty stock grows on demand: the extra copy joins the stock once it is returned.
  GameObject* fresh = Instantiate(*objectTemplates[static_cast<std::size_t>(idx)]);
  fresh->SetName(objectTemplates[static_cast<std::size_t>(idx)]->name());
  return fresh;
}

void ObjectPool::PoolObject(GameObject& object) {
  Fill();
  const int idx = TemplateIndex(object.name());
  if (idx >= 0) Park(object, static_cast<std::size_t>(idx));
}

void ObjectPool::SetActiveRecursively(GameObject& object, bool active) {
  // Descendants first when activating, so the subtree comes alive in one sweep.
  if (!active) object.SetActive(false);
  for (Transform* child : object.transform().children()) SetActiveRecursively(child->gameObject(), active);
  if (active) object.SetActive(true);
}

// Does not fill the pool, so before the first fill the stock list is empty and the size check
// yields 0.
int ObjectPool::Stock(std::string_view objectType) const {
  const int idx = TemplateIndex(objectType);
  if (idx < 0 || static_cast<std::size_t>(idx) >= pooledObjects.size()) return 0;
  return static_cast<int>(pooledObjects[static_cast<std::size_t>(idx)].size());
}
