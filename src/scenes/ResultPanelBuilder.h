// The race's result panel: why the run ended (crash, fuel out, win, loss) with its
// picture, the distance, coin, diamond and reward lines, and the continue, retry,
// race-your-new-ghost and watch-an-ad buttons. It waits above the screen and drops in
// when the race ends; the GuiList's finish objects are the lines and buttons that pop in
// one after another.
#pragma once

#include "platform/transform.h"
#include "race/GuiList.h"
#include "scenes/HudElements.h"

// Builds the panel under `hud` and hands its parts to `gui`.
void BuildResultPanel(HudElements& elements, GuiList& gui, platform::Transform* hud);
