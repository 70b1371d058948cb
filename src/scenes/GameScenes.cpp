#include "scenes/GameScenes.h"

#include "scenes/DemoScene.h"
#include "scenes/TestTrackScene.h"

void RegisterGameScenes() {
  RegisterDemoScene();
  RegisterTestTrackScene();
}

const char* FirstSceneName() { return "Demo"; }
