// The desktop half of the options screen, as <content>/garage/desktop_options.json lays
// it out: the frame "DesktopOptions" on manager.optionScreen (x from 0 to 560 in the
// panel) with "ToggleFullscreen", "ToggleFrameCap", one row per bound control
// ("KeyRowThrottle" ... "KeyRowBack", its key shown by "KeyRow<id>Key"),
// "ResetKeysButton", the message line and the prompt "KeyPrompt" that holds the keys
// while a row waits (its own modal layer, with "KeyPromptCancel" for the mouse). The
// options screen's modal layer reaches them all by the keys. Rectangles, the rows'
// spacing and the colours are content.
#pragma once

#include <filesystem>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct DesktopOptionsContent {
  RaceHudLayout layout;  // text size and element rectangles
  float rowStep = 58;    // GUI units between the key rows
  platform::Color button, row, prompt, message;

  static ContentLoad<DesktopOptionsContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
