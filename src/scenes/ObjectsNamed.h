// Content that dresses what the scene builders made finds its objects by name: a HUD
// icon goes on every object of its name, an effect look on every particle system whose
// object's name starts with it. The search covers the whole current scene, inactive
// objects included, in the order the objects were made.
#pragma once

#include <functional>
#include <string_view>

#include "platform/gameobject.h"

enum class NameMatch {
  Whole,  // the object's name is the name
  Start,  // the object's name begins with the name
};

// Calls `apply` on every object of the current scene whose name matches `name`; the
// objects that `apply` makes are not visited. Returns how many objects matched.
int ApplyToObjectsNamed(std::string_view name, NameMatch match,
                        const std::function<void(platform::GameObject&)>& apply);
