/*
 * Queries the scene manager and the live GUI controls, and returns plain names for messages and
 * script checks.
 */
#include "app/SceneListing.h"

#include <algorithm>

#include "platform/gui_control.h"
#include "platform/scene.h"

std::string SceneNamesText() {
  std::string text;
  for (const std::string& name : platform::SceneManager::GetSceneNames()) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::vector<std::string> ScriptControlNames() {
  std::vector<std::string> names;
  for (const platform::UIControl* control : platform::FindObjectsOfType<platform::UIControl>()) {
    if (control->isActiveAndEnabled()) names.push_back(control->name());
  }
  // Sorting must precede unique(), which drops only neighbouring duplicates.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool SceneHasControl(std::string_view name) {
  // Passing true brings in inactive controls too, so a panel that is still hidden counts.
  const auto controls = platform::FindObjectsOfType<platform::UIControl>(true);
  return std::any_of(controls.begin(), controls.end(), [&](const platform::UIControl* c) { return c->name() == name; });
}
