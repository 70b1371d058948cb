/*
 * Answers value queries by name, trying registered probes first and the engine's built-in values
 * second. Probes run at the moment of reading, so results are current.
 */
#include "platform/report.h"

#include <optional>

#include "platform/scene.h"

namespace platform {
namespace {

constexpr std::string_view kObjectPrefix = "object:";

nlohmann::json DescribeObject(std::string_view name) {
  GameObject* object = GameObject::Find(name);
  if (!object) return nullptr;
  const Vec3 p = object->transform().position();
  return {{"active", object->activeInHierarchy()}, {"position", {p.x, p.y, p.z}}};
}

// Nothing for a name the engine does not know.
std::optional<nlohmann::json> EngineValue(std::string_view name) {
  const Clock& clock = Engine::Current().clock();
  if (name == "scene") return SceneManager::GetActiveSceneName();
  if (name == "time") return clock.time;
  if (name == "unscaledTime") return clock.unscaledTime;
  if (name == "timeScale") return clock.timeScale;
  if (name == "frame") return clock.frameCount;
  if (name == "objects") return Engine::Current().objects().size();
  // An object that isn't found still yields a value, a JSON null, so Knows is true for any name
  // with this prefix.
  if (name.starts_with(kObjectPrefix)) return DescribeObject(name.substr(kObjectPrefix.size()));
  return std::nullopt;
}

}  // namespace

void Reports::Register(std::string name, Object* owner, Probe probe) {
  // Registering a name again replaces its owner and probe.
  probes_[std::move(name)] = {owner, std::move(probe)};
}

nlohmann::json Reports::Read(std::string_view name) const {
  if (auto it = probes_.find(name); it != probes_.end()) {
    // The owner is checked before the probe runs, as the probe may use it. A dead entry reads null
    // and still hides an engine value of that name.
    return it->second.owner ? it->second.probe() : nlohmann::json();
  }
  return EngineValue(name).value_or(nullptr);
}

bool Reports::Knows(std::string_view name) const {
  return probes_.contains(name) || EngineValue(name).has_value();
}

nlohmann::json Reports::ReadAll() const {
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [name, entry] : probes_) {
    // Entries with a dead owner are left out rather than listed as null.
    if (entry.owner) all[name] = entry.probe();
  }
  return all;
}

}  // namespace platform
