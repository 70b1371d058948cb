#include "scenes/GameScenes.h"

#include "scenes/DemoScene.h"
#include "scenes/GarageScene.h"
#include "scenes/TestTrackScene.h"
#include "scenes/WorldScene.h"

void RegisterGameScenes() {
  RegisterDemoScene();
  RegisterGarageScene();
  RegisterTestTrackScene();
  RegisterWorldScenes();
}

// The garage, where the game is played from; a race is reached by name ("World1").
const char* FirstSceneName() { return "Garage"; }
