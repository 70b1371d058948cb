// What the launcher can tell a user about the scenes: their names (for a mistyped
// --scene), the controls a script can hold and release in the loaded scene now
// (--list-controls), and whether a control a script names is in the scene at all (the
// script check: a result panel's buttons only show once the race is over).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// "Demo, TestTrack, World1, ..." for a message.
std::string SceneNamesText();
// The active, enabled GUI controls of the loaded scene, by name, each once, in name order.
std::vector<std::string> ScriptControlNames();
// Whether the loaded scene has a GUI control of that name, shown or not.
bool SceneHasControl(std::string_view name);
