// The race HUD's notice that progress cannot be saved (SaveProblemNotice), placed by
// the "save_notice" rectangle of the HUD layout: small, at the bottom of the screen,
// clear of the drive buttons and the result panel.
#pragma once

#include "platform/transform.h"
#include "scenes/HudElements.h"

void BuildSaveNotice(HudElements& elements, platform::Transform* hud);
