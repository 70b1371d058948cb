/*
 * Implements the calls that components and behaviours offer to game code. Component's accessors
 * read from the owning game object, while a Behaviour's timed calls and coroutines go to the
 * current engine's scheduler with the behaviour passed along as their owner. Operation names are
 * looked up in the list that Expose fills, so a name must be exposed before it is scheduled or
 * called.
 */
#include "platform/component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scheduler.h"

namespace platform {

// The pointer starts null and isn't set by the constructor, so a derived constructor can't use
// these accessors yet.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

std::string Component::className() const {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
  const auto lastColon = name.rfind("::");
  // "platform::GameManager" becomes "GameManager"; the 2 skips the colons.
  return lastColon == std::string::npos ? name : name.substr(lastColon + 2);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the callbacks run, so OnEnable and OnDisable already see the new state.
  enabled_ = enabled;
  gameObject().engine_.SetUpdating(*this, enabled && started_ && gameObject().activeInHierarchy());
  // Here only the flag and the updating state change; no callback runs.
  if (!awoken() || destroyed() || !gameObject().activeInHierarchy()) return;
  if (enabled) {
    OnEnable();
    Engine::Current().QueueStart(*this);
  } else {
    OnDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

bool Behaviour::CheckOperation(std::string_view operation, std::string_view caller) const {
  if (HasOperation(operation)) return true;
  Debug::LogError(std::string(caller) + ": " + className() + " has no operation \"" + std::string(operation) + "\"");
  return false;
}

void Behaviour::Invoke(std::string_view operation, float delaySeconds) {
  // A repeat of 0 marks a single call, which is why InvokeRepeating refuses 0.
  if (CheckOperation(operation, "Invoke")) Engine::Current().scheduler().Invoke(*this, operation, delaySeconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  if (repeatSeconds <= 0) {
    Debug::LogError("InvokeRepeating: the repeat rate of \"" + std::string(operation) + "\" must be above 0");
    return;
  }
  if (CheckOperation(operation, "InvokeRepeating")) {
    Engine::Current().scheduler().Invoke(*this, operation, delaySeconds, repeatSeconds);
  }
}

void Behaviour::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(*this, {}); }

void Behaviour::CancelInvoke(std::string_view operation) {
  // An empty name would reach the scheduler looking like the overload above and cancel every call.
  if (!operation.empty()) Engine::Current().scheduler().CancelInvoke(*this, operation);
}

bool Behaviour::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(*this, {}); }

bool Behaviour::IsInvoking(std::string_view operation) const {
  return !operation.empty() && Engine::Current().scheduler().IsInvoking(*this, operation);
}

Behaviour::CoroutineId Behaviour::StartCoroutine(Routine routine) {
  // Being disabled doesn't prevent a start; only an inactive object or a destroyed behaviour does.
  // The refused routine is freed without having run, since routines start suspended.
  if (!gameObject().activeInHierarchy() || destroyed()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
    return 0;
  }
  return Engine::Current().scheduler().StartCoroutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineId id) { Engine::Current().scheduler().StopCoroutine(*this, id); }

void Behaviour::StopAllCoroutines() { Engine::Current().scheduler().StopCoroutines(*this); }

void Behaviour::Expose(std::string name, std::function<void()> operation) {
  for (auto& [existing, op] : operations_) {
    if (existing == name) {
      // Exposing a name again replaces its operation, so names stay unique.
      op = std::move(operation);
      return;
    }
  }
  operations_.emplace_back(std::move(name), std::move(operation));
}

bool Behaviour::HasOperation(std::string_view operation) const {
  return std::any_of(operations_.begin(), operations_.end(), [&](const auto& op) { return op.first == operation; });
}

bool Behaviour::CallOperation(std::string_view operation) {
  for (auto& [name, op] : operations_) {
    if (name == operation) {
      op();
      return true;
    }
  }
  // Reached only when no name matched, so this logs the error and returns false.
  return CheckOperation(operation, "CallOperation");
}

}  // namespace platform
