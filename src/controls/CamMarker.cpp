#include "controls/CamMarker.h"

using namespace platform;

void CamMarker::Awake() { smoothFollowComp = GetComponent<SmoothFollow>(); }

void CamMarker::Start() {
  // A race set up before this first frame has already chosen its camera.
  if (!raceCameraChosen_) UseIntroCamera();
}

void CamMarker::UseIntroCamera() { Show(false); }

void CamMarker::UseMainCamera() {
  raceCameraChosen_ = true;
  Show(true);
}

void CamMarker::Show(bool race) {
  if (mainCamera) mainCamera->gameObject().SetActive(race);
  if (introCamera) introCamera->gameObject().SetActive(!race);
  for (const auto& group : raceHud) {
    if (group) group->SetActive(race);
  }
}
