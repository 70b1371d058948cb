#include "scenes/GameScenes.h"

#include "garage/SplashScreen.h"
#include "scenes/DemoScene.h"
#include "scenes/GarageScene.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/TestTrackScene.h"
#include "scenes/WorldScene.h"
#include "scenes/tutorial/TutorialScene.h"

void RegisterGameScenes() {
  RegisterDemoScene();
  RegisterGarageScene();
  RegisterSplashScenes();
  RegisterTestTrackScene();
  RegisterWorldScenes();
  RegisterTutorialScene();
}

// The splash's first stage, which goes on to the title and then the garage; a race is
// reached by name ("World1").
const char* FirstSceneName() { return SplashScreen::kBootScene.data(); }
