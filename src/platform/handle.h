// Handles to scene objects that know when they are stale.
//
// Every `Object` (game objects and their components) carries a shared life flag. A
// `Ref<T>` keeps a copy of that flag next to the pointer and reads empty once the object
// has been destroyed, so a timed call, a tween, a subscription or a field that outlives
// its target is skipped instead of touching freed memory. Store a `Ref` wherever a
// pointer to a scene object is kept across frames; raw pointers are for the moment.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

namespace platform {

class Object {
 public:
  Object() = default;
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<bool>& lifeFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), alive_(object ? object->lifeFlag() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<bool> alive_;
};

// The class name of T without namespaces, for log texts ("GameManager").
template <class T>
constexpr std::string_view ClassName() {
  std::string_view name = __PRETTY_FUNCTION__;
  const auto start = name.find("T = ") + 4;
  name = name.substr(start, name.find_first_of(";]", start) - start);
  const auto lastColon = name.rfind("::");
  return lastColon == std::string_view::npos ? name : name.substr(lastColon + 2);
}

}  // namespace platform
