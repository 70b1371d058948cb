// Scene singletons: a component that exists once per scene, reached through
// `T::instance()`.
//
// The first object of the class registers itself when it is created. When nothing is
// registered the accessor searches the scene, runs the found object's creation step
// and registers it; a failed search logs, in debug builds, "Could not locate a T
// object. You have to have exactly one T in the scene." A second object logs "You can
// only have one instance of this singleton object in existence." and the first stays
// registered. Destroying the registered object clears the registration.
//
// With `SingletonCopies::DestroyLater` a later object of the class is destroyed at its
// creation instead (the long-lived managers use it together with DontDestroyOnLoad).
#pragma once

#include <string>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {

enum class SingletonCopies { LogAndKeepFirst, DestroyLater };

template <class T, SingletonCopies Copies = SingletonCopies::LogAndKeepFirst, class Base = Behaviour>
class SceneSingleton : public Base {
 public:
  static T* instance() {
    if (T* current = registered_.get()) return current;
    if (!Engine::HasCurrent()) return nullptr;
    if (T* found = FindObjectOfType<T>()) {
      registered_ = found;
      Engine::Current().AwakeEarly(*found);
      return found;
    }
    if (Application::isEditor()) {
      const std::string name(ClassName<T>());
      Debug::Log("Could not locate a " + name + " object. You have to have exactly one " + name + " in the scene.");
    }
    return nullptr;
  }
  static bool exists() { return registered_.get() != nullptr; }

 private:
  bool BeforeAwake() override {
    T* self = static_cast<T*>(this);
    T* current = registered_.get();
    if (!current || current == self) {
      registered_ = self;
      return true;
    }
    if constexpr (Copies == SingletonCopies::DestroyLater) {
      Destroy(&this->gameObject());
      return false;
    } else {
      Debug::Log("You can only have one instance of this singleton object in existence.");
      return true;
    }
  }

  static inline Ref<T> registered_;
};

}  // namespace platform
