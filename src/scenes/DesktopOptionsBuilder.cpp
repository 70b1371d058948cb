#include "scenes/GarageScene.h"

bool BuildDesktopOptions(GarageSceneParts& /*parts*/) { return true; }
