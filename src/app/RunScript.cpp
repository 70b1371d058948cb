/*
 * Reads a script file into a time-sorted list of actions, or refuses it with a message that names
 * the place. Load checks the file, the JSON and the outer shape in turn, then hands each entry to
 * ReadAction, which checks and fills one ScriptAction. The list is built aside and moved into the
 * script only after the last entry has passed.
 */
#include "app/RunScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/RaceModeChoice.h"
#include "platform/file_kind.h"
#include "platform/json_text.h"
#include "platform/storage.h"

namespace {

constexpr std::size_t kMaxScriptBytes = 1 << 20;
// Far beyond any window, and still exactly a float.
constexpr int kMaxTapPixels = 100000;
// A key added here also needs a branch in ReadAction: without one, an entry with a string value
// would pass and keep the default kind, Report.
constexpr const char* kActionKeys[] = {"hold", "release", "tap", "key", "mode", "load", "report"};

using Json = nlohmann::json;

// Compares as a double, before the value is narrowed to float, so a huge number such as 1e300 is
// refused first. Both limits are themselves allowed.
bool IsTapCoordinate(const Json& value) {
  return value.is_number() && std::fabs(value.get<double>()) <= kMaxTapPixels;
}

// Returns an empty string on success, else the problem without its place, which Load puts in
// front. `action` may be partly filled after a failure.
std::string ReadAction(const Json& entry, ScriptAction& action) {
  if (!entry.is_object()) return "an action must be an object";
  // The contains() test must come first: operator[] on a const Json requires the key to exist.
  if (!entry.contains("at") || !entry["at"].is_number() || entry["at"].get<double>() < 0) {
    return "\"at\" must be a number of seconds, 0 or more";
  }
  action.atSeconds = entry["at"].get<double>();
  std::string kind;
  for (const auto& [key, value] : entry.items()) {
    if (key == "at") continue;
    if (std::find(std::begin(kActionKeys), std::end(kActionKeys), key) == std::end(kActionKeys)) {
      return "unknown action \"" + key + "\"";
    }
    // Keys come in alphabetical order, so an entry with both "tap" and "hold" is reported as
    // "hold" and "tap", however the file orders them.
    if (!kind.empty()) return "one action per entry (\"" + kind + "\" and \"" + key + "\")";
    kind = key;
  }
  if (kind.empty()) return "no action given";
  const Json& value = entry[kind];
  // An empty string does not match here and is refused by the point check below; an empty `name`
  // can therefore stand for a tap on a point.
  if (kind == "tap" && value.is_string() && !value.get<std::string>().empty()) {
    action.kind = ScriptAction::Kind::Tap;
    action.name = value.get<std::string>();
    return {};
  }
  if (kind == "tap") {
    if (!value.is_array() || value.size() != 2 || !IsTapCoordinate(value[0]) || !IsTapCoordinate(value[1])) {
      const std::string limit = std::to_string(kMaxTapPixels);
      return "\"tap\" takes a point [x, y] of pixels between -" + limit + " and " + limit;
    }
    action.kind = ScriptAction::Kind::Tap;
    action.point = {value[0].get<float>(), value[1].get<float>()};
    return {};
  }
  if (!value.is_string() || value.get<std::string>().empty()) return "\"" + kind + "\" takes a name";
  action.name = value.get<std::string>();
  // Names of controls, scenes and report values are only stored here; modes and keys come from
  // fixed sets and are checked at once.
  if (kind == "hold") action.kind = ScriptAction::Kind::Hold;
  if (kind == "release") action.kind = ScriptAction::Kind::Release;
  if (kind == "load") action.kind = ScriptAction::Kind::Load;
  if (kind == "mode") {
    if (!IsRaceModeName(action.name)) return "unknown race mode \"" + action.name + "\"";
    action.kind = ScriptAction::Kind::Mode;
  }
  if (kind == "report") action.kind = ScriptAction::Kind::Report;
  if (kind == "key") {
    action.kind = ScriptAction::Kind::Key;
    const auto key = platform::KeyCodeFromName(action.name);
    if (!key) return "unknown key \"" + action.name + "\"";
    action.key = *key;
  }
  return {};
}

}  // namespace

// `error` is written only on failure, so the caller must pass it in empty and test it afterwards.
RunScript RunScript::Load(const std::string& path, std::string& error) {
  RunScript script;
  script.path_ = path;
  // Checked before reading, since opening a named pipe that has no writer would block.
  if (std::string kind = platform::NotARegularFile(path); !kind.empty()) {
    error = path + ": " + kind;
    return script;
  }
  std::string readError;
  const auto bytes = platform::ReadWholeFile(path, kMaxScriptBytes, &readError);
  if (!bytes) {
    error = path + ": " + readError;
    return script;
  }
  const std::string text(bytes->begin(), bytes->end());
  platform::JsonFailure failure;
  const std::optional<Json> parsed = platform::ParseJsonText(text, nullptr, failure);
  if (!parsed) {
    error = path + ": line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column) + ": " +
            failure.problem;
    return script;
  }
  const Json& root = *parsed;
  // The size test refuses extra top-level keys beside "actions".
  if (!root.is_object() || !root.contains("actions") || !root["actions"].is_array() || root.size() != 1) {
    error = path + ": the script must be an object with one list \"actions\"";
    return script;
  }
  // Nothing of a refused script is kept: only a whole script runs.
  std::vector<ScriptAction> actions;
  for (std::size_t i = 0; i < root["actions"].size(); ++i) {
    ScriptAction action;
    // Set before sorting, so messages count actions from 1 in file order, not in the order they
    // run.
    action.where = "action " + std::to_string(i + 1);
    if (std::string problem = ReadAction(root["actions"][i], action); !problem.empty()) {
      error = path + ": " + action.where + ": " + problem;
      return script;
    }
    actions.push_back(std::move(action));
  }
  // ScriptPlayer walks the list once, front to back, and needs ascending times. The stable sort
  // keeps file order for equal times: a "mode" written before a "load", both at 6.0, still runs
  // first.
  std::stable_sort(actions.begin(), actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.atSeconds < b.atSeconds; });
  script.actions_ = std::move(actions);
  return script;
}
