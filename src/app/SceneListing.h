// What the launcher can tell a user about the scenes: their names (for a mistyped
// --scene) and the controls a script can hold and release in the loaded scene
// (--list-controls), the same ones the script check accepts.
#pragma once

#include <string>
#include <vector>

// "Demo, TestTrack, World1, ..." for a message.
std::string SceneNamesText();
// The active, enabled GUI controls of the loaded scene, by name, each once, in name order.
std::vector<std::string> ScriptControlNames();
