// The camera orbit: dragging the showroom turns the view around the vehicle, a release
// leaves it spinning, and the spin runs down to a slow drift.
#include <algorithm>
#include <cmath>

#include "garage/GarageManager.h"
#include "platform/screen_changes.h"
#include "platform/time.h"

using namespace platform;

namespace {

// The showroom is drawn again only when it looks different. A spin faster than the
// drift is drawn every frame; the drift (about 1 degree a second) once it has turned the
// view this far, a few pixels at the screen's edge, so the idle garage leaves the
// processor alone.
constexpr float kDriftDegreesPerSecond = 2;
constexpr float kVisibleDriftDegrees = 0.5f;

}  // namespace

bool GarageManager::OrbitBlocked() const {
  return phase == Phase::SelectLevel || phase == Phase::SelectMode || onCredits || onDialog;
}

Vec3 GarageManager::PointerWorld(const POINTER_INFO& ptr) const {
  return GUICamera ? GUICamera->ScreenToWorldPoint(ptr.devicePos) : ptr.devicePos;
}

void GarageManager::OnPointer(const POINTER_INFO& ptr) {
  using Event = POINTER_INFO::INPUT_EVENT;
  if (ptr.evt == Event::PRESS && !ptr.hitObj && !ptr.targetObj) scenePresses_.push_back(ptr.devicePos);
  if (OrbitBlocked() || !cameraPivot) return;
  if (ptr.hitObj || (ptr.evt == Event::PRESS && ptr.targetObj)) {
    nonGUI = false;
    return;
  }
  Transform& pivot = cameraPivot->transform();
  if (ptr.evt == Event::PRESS) {
    firstPos = PointerWorld(ptr);
    cameraRotation = pivot.localEulerAngles();
    deltaTime = 0;
    nonGUI = true;
  } else if (ptr.active && nonGUI) {
    dragPos = PointerWorld(ptr);
    deviation = (dragPos - firstPos) * 0.2f;
    deltaTime += Time::deltaTime();
    pivot.SetLocalEulerAngles({OrbitPitch(cameraRotation.x, deviation.y), cameraRotation.y + deviation.x, cameraRotation.z});
    ScreenChanges::Note();
  } else if (ptr.isReleaseEvent() && nonGUI) {
    releasePos = PointerWorld(ptr);
    cameraRotation = pivot.localEulerAngles();
    vx = OrbitReleaseSpin(deviation.x, deltaTime);
  }
}

float GarageManager::OrbitPitch(float startPitch, float deviationY) {
  float pitch = std::fmod(startPitch, 360.0f) + deviationY;
  if ((pitch > 180 && pitch < 270) || pitch < -90) pitch = 270;
  if ((pitch > 8 && pitch < 180) || pitch > 368) pitch = 8;
  return pitch;
}

float GarageManager::OrbitReleaseSpin(float deviationX, float dragSeconds) {
  if (dragSeconds <= 0) return 250;
  return std::min(std::fabs(deviationX) / dragSeconds * 0.4f, 250.0f);
}

void GarageManager::SpinCamera() {
  // Behind a dialog or the options the view holds still: nobody watches it turn, and
  // each redrawn frame of a covered showroom costs the most.
  if (!cameraPivot || onDialog || onCredits) return;
  Transform& pivot = cameraPivot->transform();
  const float turn = vx * Time::deltaTime();
  pivot.SetLocalEulerAngles({0, pivot.localEulerAngles().y + turn, 0});
  unseenTurn_ += turn;
  if (std::fabs(vx) > kDriftDegreesPerSecond) {
    ScreenChanges::Note();
    unseenTurn_ = 0;
  } else if (std::fabs(unseenTurn_) >= kVisibleDriftDegrees) {
    ScreenChanges::NoteSlowChange();
    unseenTurn_ = 0;
  }
  vx = std::fabs(vx) - 2;
  if (deviation.x < 0) vx = -vx;
}
