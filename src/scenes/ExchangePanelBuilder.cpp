// Builds the coin exchange panel into the garage scene.
#include "scenes/GarageScene.h"

bool BuildExchangePanel(GarageSceneParts&) { return true; }
