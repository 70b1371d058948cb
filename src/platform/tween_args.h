// The named-argument table a tween is started with.
//
//   Tween::ScaleTo(label, {{"x", 1.5f}, {"y", 1.5f}, {"time", 0.15f}, {"easetype", "easeInSine"}});
//
// Keys are matched in any case ("easeType" and "easetype" are one key); a later entry
// with the same key replaces an earlier one. Numbers may be given as int, float or
// double. The table is a plain value: the tween copies what it needs when it is
// started, so the caller's table may go away at once. A value of the wrong type, or a
// key no tween knows, is logged and ignored, so a typo never passes unnoticed.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/easing.h"
#include "platform/math.h"

namespace platform {

class GameObject;

enum class LoopType { None, Loop, PingPong };

// Any case: "none", "loop", "pingPong".
std::optional<LoopType> ParseLoopType(std::string_view name);

// Called every frame of a value tween with the current value.
using TweenUpdate = std::function<void(float)>;

using TweenValue = std::variant<bool, int, float, double, std::string, Vec3, GameObject*, TweenUpdate,
                                EaseType, LoopType>;

class TweenArgs {
 public:
  using Entry = std::pair<std::string, TweenValue>;

  TweenArgs() = default;
  TweenArgs(std::initializer_list<Entry> entries);

  TweenArgs& Set(std::string key, TweenValue value);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  // Each returns nothing when the key is absent or holds another type (logged).
  std::optional<float> Float(std::string_view key) const;
  std::optional<bool> Bool(std::string_view key) const;
  std::optional<std::string> Text(std::string_view key) const;
  std::optional<Vec3> Vector(std::string_view key) const;
  std::optional<GameObject*> Object(std::string_view key) const;
  std::optional<TweenUpdate> Callable(std::string_view key) const;
  // An ease given by name or as an EaseType; an unknown name is logged.
  std::optional<EaseType> Ease(std::string_view key) const;
  std::optional<LoopType> Loop(std::string_view key) const;

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const TweenValue* Find(std::string_view key) const;
  template <class T>
  std::optional<T> Typed(std::string_view key, std::string_view expected) const;

  std::vector<Entry> entries_;
};

}  // namespace platform
