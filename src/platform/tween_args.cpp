/*
 * Stores a tween's arguments as a short list of key and value pairs and hands them out by type.
 * Set keeps one entry per key; the typed readers look a key up through Find and return nothing
 * when it is absent or unusable, so the caller picks the default. An absent key stays silent,
 * while a value of the wrong type is logged on each read.
 */
#include "platform/tween_args.h"

#include <algorithm>
#include <array>

#include "platform/log.h"
#include "platform/text_compare.h"

namespace platform {
namespace {

// Every key any tween reads; anything else is a typo worth a log line.
constexpr std::array<std::string_view, 19> kKnownKeys{
    "x",      "y",        "z",        "position",        "amount",     "scale",
    "rotation", "alpha",  "time",     "delay",           "easetype",   "looptype",
    "islocal", "ignoretimescale", "oncomplete", "oncompletetarget", "from", "to", "onupdate",
};

bool IsKnownKey(std::string_view key) {
  return std::any_of(kKnownKeys.begin(), kKnownKeys.end(),
                     [&](std::string_view known) { return EqualsIgnoreCase(known, key); });
}

void LogWrongType(std::string_view key, std::string_view expected) {
  Debug::Log("Tween: argument \"" + std::string(key) + "\" is not " + std::string(expected) + "; ignored");
}

}  // namespace

std::optional<LoopType> ParseLoopType(std::string_view name) {
  if (EqualsIgnoreCase(name, "none")) return LoopType::None;
  if (EqualsIgnoreCase(name, "loop")) return LoopType::Loop;
  if (EqualsIgnoreCase(name, "pingpong")) return LoopType::PingPong;
  return std::nullopt;
}

// Going through Set folds repeated keys in the braces into one entry, the last value winning.
TweenArgs::TweenArgs(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) Set(entry.first, entry.second);
}

TweenArgs& TweenArgs::Set(std::string key, TweenValue value) {
  // The message is all that happens to an unknown key: it is still stored, so Has and entries()
  // show it.
  if (!IsKnownKey(key)) Debug::Log("Tween: unknown argument \"" + key + "\"; ignored");
  auto same = [&](const Entry& entry) { return EqualsIgnoreCase(entry.first, key); };
  if (auto it = std::find_if(entries_.begin(), entries_.end(), same); it != entries_.end()) {
    // The first spelling and place stay: "time" 1 followed by "Time" 2 leaves one entry, "time"
    // with 2.
    it->second = std::move(value);
  } else {
    entries_.emplace_back(std::move(key), std::move(value));
  }
  return *this;
}

const TweenValue* TweenArgs::Find(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (EqualsIgnoreCase(entry.first, key)) return &entry.second;
  }
  return nullptr;
}

template <class T>
std::optional<T> TweenArgs::Typed(std::string_view key, std::string_view expected) const {
  const TweenValue* value = Find(key);
  if (!value) return std::nullopt;
  // The type must match exactly: an int 1 under "islocal" is not taken as true but logged.
  if (const T* typed = std::get_if<T>(value)) return *typed;
  LogWrongType(key, expected);
  return std::nullopt;
}

std::optional<float> TweenArgs::Float(std::string_view key) const {
  const TweenValue* value = Find(key);
  if (!value) return std::nullopt;
  // get_if does not convert, so each numeric type is tried in turn; a bool is not among them and
  // is logged.
  if (const auto* f = std::get_if<float>(value)) return *f;
  if (const auto* d = std::get_if<double>(value)) return static_cast<float>(*d);
  if (const auto* i = std::get_if<int>(value)) return static_cast<float>(*i);
  LogWrongType(key, "a number");
  return std::nullopt;
}

std::optional<bool> TweenArgs::Bool(std::string_view key) const { return Typed<bool>(key, "a bool"); }

std::optional<std::string> TweenArgs::Text(std::string_view key) const { return Typed<std::string>(key, "a text"); }

std::optional<Vec3> TweenArgs::Vector(std::string_view key) const { return Typed<Vec3>(key, "a vector"); }

// Present but null differs from absent: the optional then holds a null pointer.
// TweenService::Start treats both as no receiver.
std::optional<GameObject*> TweenArgs::Object(std::string_view key) const {
  return Typed<GameObject*>(key, "a game object");
}

std::optional<TweenUpdate> TweenArgs::Callable(std::string_view key) const {
  return Typed<TweenUpdate>(key, "a callable");
}

std::optional<EaseType> TweenArgs::Ease(std::string_view key) const {
  const TweenValue* value = Find(key);
  if (!value) return std::nullopt;
  if (const auto* type = std::get_if<EaseType>(value)) return *type;
  // Typed repeats the lookup, but brings the log line for a value that is neither an EaseType nor
  // a text.
  const auto name = Typed<std::string>(key, "an ease");
  // An empty name stands for "no preference": the default ease, quietly.
  if (!name || name->empty()) return std::nullopt;
  const auto parsed = ParseEase(*name);
  if (!parsed) Debug::Log("Tween: unknown ease type \"" + *name + "\"; the default is used");
  return parsed;
}

std::optional<LoopType> TweenArgs::Loop(std::string_view key) const {
  const TweenValue* value = Find(key);
  if (!value) return std::nullopt;
  if (const auto* type = std::get_if<LoopType>(value)) return *type;
  const auto name = Typed<std::string>(key, "a loop type");
  if (!name) return std::nullopt;
  const auto parsed = ParseLoopType(*name);
  // TweenService::Start turns the empty result into LoopType::None, so a misspelt loop plays once.
  if (!parsed) Debug::Log("Tween: unknown loop type \"" + *name + "\"; none is used");
  return parsed;
}

}  // namespace platform
