/*
 * Turns driving input into a zoom weight, and the weight into a local camera position. Update
 * moves a raw target weight linearly inside 0..1 and lets the damped weight chase it; LateUpdate
 * then places the object from the damped weight.
 */
#include "controls/CameraOffsetLock.h"

#include <algorithm>
#include <cmath>

#include "controls/GameInput.h"
#include "platform/gui_manager.h"
#include "platform/input.h"
#include "platform/time.h"

using namespace platform;

namespace {

// Critically damped approach of `current` to `target` (the engine's smooth damp, with
// no speed limit); `velocity` carries the state from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float dt) {
  if (dt <= 0) return current;
  const float omega = 2 / std::max(0.0001f, smoothSeconds);
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // The first test tells on which side the target lay, the second whether the result is past it.
  // Rising from 0 to 1, a result of 1.02 gives true == true and is cut to 1; falling works the
  // same with false == false.
  if ((target - current > 0) == (result > target)) {  // never overshoot
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

void CameraOffsetLock::Update() {
  const GameInput* input = GameInput::exists() ? GameInput::instance() : nullptr;
  if (!input) return;
  targetWeight_ = mathf::Clamp01(targetWeight_ + WeightChange(input->forwardBackward) * Time::deltaTime());
  zoomWeight = SmoothDamp(zoomWeight, targetWeight_, smoothVelocity_, smoothTime, Time::deltaTime());
}

float CameraOffsetLock::WeightChange(float forwardBackward) const {
  if (forwardBackward != 0) return forwardBackward * zoomSpeed;
  // While a panel is up the arrows walk its buttons.
  const bool keysFree = !UIManager::instance().KeysNavigate();
  const bool up = keysFree && Input::GetKey(KeyCode::UpArrow);
  const bool down = keysFree && Input::GetKey(KeyCode::DownArrow);
  // At a returnSpeed of 1.5 a full target weight sinks to 0 in about 0.67 seconds, where the clamp
  // in Update holds it.
  if (!up && !down) return -returnSpeed;
  // Both arrows together cancel out, so the target weight stays where it is.
  return (up ? zoomSpeed : 0) - (down ? zoomSpeed : 0);
}

void CameraOffsetLock::LateUpdate() {
  transform().SetLocalPosition(positionOffset + Vec3{xInfluence, yInfluence, zInfluence} * zoomWeight);
  transform().SetLocalRotation(Quat::Euler(rotationOffset));
}
