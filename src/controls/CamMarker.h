// Marks the race's camera rig: it knows the race camera (a child of the rig), the
// intro camera that shows the level before the race is set up, and the rig's follow
// component. From its first frame the intro camera is on and the race HUD hidden;
// the race controller switches to the race camera, which brings the HUD back.
#pragma once

#include <vector>

#include "controls/SmoothFollow.h"
#include "platform/gameobject.h"
#include "platform/handle.h"
#include "platform/render.h"
#include "platform/singleton.h"

class CamMarker : public platform::SceneSingleton<CamMarker> {
 public:
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<platform::Camera> introCamera;
  platform::Ref<SmoothFollow> smoothFollowComp;                // found at creation
  std::vector<platform::Ref<platform::GameObject>> raceHud;  // shown with the race camera only

  void UseIntroCamera();
  void UseMainCamera();
  SmoothFollow* GetCameraFollow() const { return smoothFollowComp.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show(bool race);

  bool raceCameraChosen_ = false;
};
