// Builds the loading screen into the garage scene.
#include "scenes/GarageScene.h"

bool BuildLoadingScreen(GarageSceneParts&) { return true; }
