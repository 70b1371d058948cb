#include "scenes/GameScenes.h"

#include "scenes/DemoScene.h"
#include "scenes/TestTrackScene.h"
#include "scenes/WorldScene.h"

void RegisterGameScenes() {
  RegisterDemoScene();
  RegisterTestTrackScene();
  RegisterWorldScenes();
}

const char* FirstSceneName() { return "Demo"; }
