// The race's pause panel: its title, the resume, retry, home, unstuck and respawn buttons
// and the music, sound and vibration toggles, with the quit dialog that "Home" opens over
// it. The pause button's controller (built with the top bar) runs every button and
// shows and hides the panel.
#pragma once

#include "controls/PauseButtonController.h"
#include "platform/transform.h"
#include "race/GuiList.h"
#include "scenes/HudElements.h"

// Builds the panel under `hud` and hands its parts to `pause` and `gui`; the overlays
// (black screen, disconnect dialog) and the click sound must already be in `gui`.
void BuildPausePanel(HudElements& elements, GuiList& gui, PauseButtonController& pause, platform::Transform* hud);
