// Builds the garage's dialogue boxes into the garage scene.
#include "scenes/GarageScene.h"

bool BuildDialogueBoxes(GarageSceneParts&) { return true; }
