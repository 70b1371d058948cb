// Showing and hiding the garage's optional scene parts: a panel the scene did not build
// is simply skipped.
#pragma once

#include "platform/gameobject.h"
#include "platform/handle.h"

namespace garage {

inline void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetActive(const platform::Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace garage
