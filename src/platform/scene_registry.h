// The engine's registry of scene builders and resources by name, and the pending
// scene load. Reached through SceneManager and Resources (scene.h).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace platform {

class SceneRegistry {
 public:
  void Register(std::string name, SceneManager::Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Exists(std::string_view name) const { return builders_.find(name) != builders_.end(); }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& [name, builder] : builders_) all.push_back(name);
    return all;
  }
  const SceneManager::Builder* Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

  void RequestLoad(std::string name) { pending_ = std::move(name); }
  // The requested scene, once; empty when none is pending.
  std::string TakePending() { return std::exchange(pending_, {}); }
  const std::string& activeName() const { return active_; }
  void SetActiveName(std::string name) { active_ = std::move(name); }

  void RegisterResource(std::string path, TemplateRef source) { resources_[std::move(path)] = std::move(source); }
  TemplateRef FindResource(std::string_view path) const {
    auto it = resources_.find(path);
    return it == resources_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, SceneManager::Builder, std::less<>> builders_;
  std::map<std::string, TemplateRef, std::less<>> resources_;
  std::string pending_;
  std::string active_;
};

}  // namespace platform
