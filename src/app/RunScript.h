// A headless run's script: timed actions on the same input path a player uses.
//
//   {"actions": [
//     {"at": 1.0, "hold": "Throttle"},      press a named GUI control and keep it down
//     {"at": 3.0, "release": "Throttle"},
//     {"at": 4.0, "tap": [640, 360]},        tap a screen point (pixels, origin bottom left)
//     {"at": 4.5, "tap": "NextButton"},      tap a named GUI control (press, and let go a frame
//                                            later); it may belong to a scene loaded later
//     {"at": 5.0, "key": "Escape"},          press and release a key ("Escape" is the back key)
//     {"at": 6.0, "mode": "ghost"},          choose the next race's mode, as the garage does
//     {"at": 6.0, "load": "World1"},         load a scene
//     {"at": 7.0, "report": "scene"}         record a value in the result
//   ]}
// "at" is in seconds of the run's clock (unscaled: a paused game still reaches it).
// Loading is strict: anything malformed or unknown is refused with the place in the
// file, before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

struct ScriptAction {
  enum class Kind { Hold, Release, Tap, Key, Mode, Load, Report };

  double atSeconds = 0;
  Kind kind = Kind::Report;
  std::string name;  // control, race mode, scene or value name; a tap's control (empty: the point)
  platform::Vec2 point;
  platform::KeyCode key = platform::KeyCode::None;
  std::string where;  // "action 3" for messages
};

class RunScript {
 public:
  // The script, or the reason it was refused ("FILE: action 2: unknown action ...") and
  // no actions. Only a regular file is opened: a named pipe or a folder is refused.
  static RunScript Load(const std::string& path, std::string& error);

  const std::vector<ScriptAction>& actions() const { return actions_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<ScriptAction> actions_;
};
