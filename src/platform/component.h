// Components and behaviours: what game code is made of.
//
// A `Component` lives on exactly one game object, which owns it. A `Behaviour` is a
// component that can be enabled and disabled and that the engine calls during the
// frame. The life cycle, in the order the engine calls it:
//   Awake      once, when the object is first active (after the template that built it
//              has finished building)
//   OnEnable   each time the behaviour becomes enabled on an active object
//   Start      once, before the first FixedUpdate or Update the behaviour gets
//   FixedUpdate / Update / LateUpdate   see engine.h for the frame order
//   OnDisable  each time it stops being enabled on an active object
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran)
// Inactive objects and disabled behaviours get no updates and no contact callbacks.
//
// Operations by name: a behaviour exposes the operations that timed calls, messages
// and GUI buttons may reach by name (`Expose("BuyCar", &GarageManager::BuyCar)`,
// usually in its constructor). Scheduling a name that was never exposed logs an error
// naming the class and the operation and does nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/coroutine.h"
#include "platform/handle.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The concrete class name without namespaces, for log texts ("GameManager").
  std::string className() const;

  bool awoken() const { return awoken_; }
  bool destroyed() const { return destroyed_; }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  // Runs just before Awake; scene singletons register themselves here. Returning
  // false skips Awake and OnEnable (the object is being destroyed as a copy).
  virtual bool BeforeAwake() { return true; }
  // Hooks for engine-side components (bodies, colliders) that track activation.
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual bool IsBehaviour() const { return false; }

  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool destroyed_ = false;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Timed calls by operation name on scaled game time.
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view operation) const;

  using CoroutineId = unsigned;
  CoroutineId StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  bool HasOperation(std::string_view operation) const;
  // Runs an exposed operation now; logs and returns false when there is none.
  bool CallOperation(std::string_view operation);

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

 protected:
  Behaviour() = default;
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // The game went to the background (paused = true) or came back.
  virtual void OnApplicationPause(bool) {}

  void Expose(std::string name, std::function<void()> operation);
  template <class T>
  void Expose(std::string name, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    Expose(std::move(name), [self, method] { (self->*method)(); });
  }

 private:
  friend class GameObject;
  friend class Engine;
  bool IsBehaviour() const override { return true; }
  bool CheckOperation(std::string_view operation, std::string_view caller) const;

  bool enabled_ = true;
  bool started_ = false;
  bool updating_ = false;  // started, enabled and active: on the engine's running list
  std::size_t slot_ = 0;  // index in the engine's behaviour list
  bool startQueued_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace platform
