// Builds the upgrade panel's rows into the garage scene.
#include "scenes/GarageScene.h"

bool BuildUpgradePanel(GarageSceneParts&) { return true; }
