#include "scenes/GameScenes.h"

#include "scenes/DemoScene.h"
#include "scenes/TestTrackScene.h"
#include "scenes/WorldScene.h"

void RegisterGameScenes() {
  RegisterDemoScene();
  RegisterTestTrackScene();
  RegisterWorldScenes();
}

// The race, until the garage exists; the engine demo is reached by name ("Demo").
const char* FirstSceneName() { return "World1"; }
