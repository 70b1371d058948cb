// Places its own object inside its parent by a zoom weight that rises while the
// throttle (or the up arrow) is held and sinks otherwise: the race camera pulls back
// as the vehicle accelerates and comes in again when the driver lets go.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class CameraOffsetLock : public platform::Behaviour {
 public:
  platform::Vec3 positionOffset;  // local position at zoom weight 0
  platform::Vec3 rotationOffset;  // local rotation, Euler degrees
  float zoomSpeed = 2;            // weight change per second under input
  float returnSpeed = 1.5f;       // weight fall per second without input
  float zoomWeight = 0;           // smoothed weight, 0..1
  float xInfluence = 2, yInfluence = 2, zInfluence = 0;  // local metres per unit of weight
  float smoothTime = 0.2f;        // seconds the weight takes to catch up, roughly

  float targetWeight() const { return targetWeight_; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  float WeightChange(float forwardBackward) const;

  float targetWeight_ = 0;
  float smoothVelocity_ = 0;  // state of the weight's smoothing, per second
};
