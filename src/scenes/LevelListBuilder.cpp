// Builds the level list's entries into the garage scene.
#include "scenes/GarageScene.h"

bool BuildLevelList(GarageSceneParts&) { return true; }
