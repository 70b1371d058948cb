// One line of text edited with what the player typed (Input::inputString()): a room
// name, a player name. The game owns the text; this only applies a frame's typing to it.
//
// Characters are appended while the line is shorter than its limit (counted in
// characters, not bytes, so a limit means what the player sees); each '\b' removes the
// last character, a whole UTF-8 sequence at once. Typed text is outside input: control
// characters, malformed UTF-8 and characters the GUI's font cannot show (it would draw
// them as '?') are dropped, so what is kept is exactly what the field displays.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// True when `line` changed.
bool EditTextLine(std::string& line, std::string_view typed, std::size_t maxCharacters);

}  // namespace platform
