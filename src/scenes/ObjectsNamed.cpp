/*
 * Takes a snapshot of the current scene's object list, runs the callback on the entries whose
 * names match, and counts them.
 */
#include "scenes/ObjectsNamed.h"

#include <vector>

#include "platform/engine.h"

using namespace platform;

namespace {

bool Matches(std::string_view objectName, std::string_view name, NameMatch match) {
  // With Start, "Coin1PS" matches "Coin1PS0" but not "Coin10PS0".
  return match == NameMatch::Whole ? objectName == name : objectName.starts_with(name);
}

}  // namespace

int ApplyToObjectsNamed(std::string_view name, NameMatch match, const std::function<void(GameObject&)>& apply) {
  // A copy, because `apply` may add objects to the scene's list.
  const std::vector<GameObject*> objects = Engine::Current().objects();
  int matched = 0;
  for (GameObject* object : objects) {
    if (!Matches(object->name(), name, match)) continue;
    apply(*object);
    ++matched;
  }
  return matched;
}
