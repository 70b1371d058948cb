// The race scene's pool of reusable objects (track modules and the blocking piece).
//
// On the first frame (or at the first request, whichever comes first, so the race
// controller may take its first module in its own first frame) the pool builds the
// given number of copies of each template and parks them: inactive, children of the
// container object "ObjectPool". Taking a copy detaches and activates it with all its
// descendants, which brings back every pick-up collected during an earlier use.
// A pooled object belongs to the first template whose name equals its own.
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene.h"

class ObjectPool : public platform::Behaviour {
 public:
  // The last pool created; none when there is none.
  static ObjectPool* instance() { return instance_.get(); }

  // --- scene configuration ---
  std::vector<platform::TemplateRef> objectTemplates;  // the poolable kinds
  std::vector<int> amountToBuffer;                     // copies made at start, per template
  int defaultBufferAmount = 3;                         // copies for templates beyond amountToBuffer

  std::vector<std::vector<platform::Ref<platform::GameObject>>> pooledObjects;  // parked copies per template
  platform::Ref<platform::GameObject> containerObject;

  // An active copy of the named template, or none (an unknown name, or an empty stock
  // with onlyPooled set).
  platform::GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled);
  // Parks the object; one whose name matches no template is left untouched.
  void PoolObject(platform::GameObject& object);
  static void SetActiveRecursively(platform::GameObject& object, bool active);

  bool filled() const { return containerObject.get() != nullptr; }
  // Parked copies of the named template (0 for an unknown name).
  int Stock(std::string_view objectType) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill();
  int TemplateIndex(std::string_view name) const;
  void Park(platform::GameObject& object, std::size_t templateIdx);

  static inline platform::Ref<ObjectPool> instance_;
};
