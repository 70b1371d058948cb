// Named values a run can report: the headless runner prints them in its JSON result
// and scripts ask for them by name ("scene", "distance", "object:vehicle.position").
//
// The engine knows a few values of its own (scene, time, frame, timeScale, objects,
// object:NAME); game components add theirs while they live (`Register` with the
// component as owner), so a probe of a destroyed component reads null.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace platform {

class Reports : public EngineService {
 public:
  using Probe = std::function<nlohmann::json()>;

  explicit Reports(Engine&) {}

  void Register(std::string name, Object* owner, Probe probe);
  // The value under `name` now; null when nothing answers to it.
  nlohmann::json Read(std::string_view name) const;
  bool Knows(std::string_view name) const;
  // Every game-registered value, for the end-of-run summary.
  nlohmann::json ReadAll() const;

 private:
  struct Entry {
    Ref<Object> owner;
    Probe probe;
  };
  std::map<std::string, Entry, std::less<>> probes_;
};

}  // namespace platform
