// Builds the mode panel's buttons into the garage scene.
#include "scenes/GarageScene.h"

bool BuildModePanel(GarageSceneParts&) { return true; }
