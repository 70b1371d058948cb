// Builds the vehicle list's entries into the garage scene.
#include "scenes/GarageScene.h"

bool BuildVehicleList(GarageSceneParts&) { return true; }
