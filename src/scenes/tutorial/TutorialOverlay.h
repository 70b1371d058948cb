// The tutorial's own pieces on the race HUD: the instruction label, the second label
// (in-air hint, then the success title), the OK button and the pointing arrow, placed
// as the tutorial content says, and the arrow's picture, drawn in code.
#pragma once

#include "platform/gui.h"
#include "scenes/tutorial/TutorialContent.h"

class Tutorial;

// Builds the pieces under `hud` and hands them to `tutorial`.
void BuildTutorialOverlay(const TutorialContent& content, platform::Transform& hud, Tutorial& tutorial);
