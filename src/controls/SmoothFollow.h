// Trails a target at a fixed distance behind and above it along its direction of
// travel, with the height and heading damped, and turns to look at it. It moves its
// own object after the frame's updates; with no target it stays where it is (a crash
// clears the target so the rig stops).
#pragma once

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/handle.h"

class SmoothFollow : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> target;  // what the rig follows; none stops the rig
  float targetHeight = 0;     // metres above the target's origin that the rig aims at
  float distance = 10;        // metres behind the target, horizontally
  float height = 5;           // metres above the target
  float heightDamping = 2;    // height smoothing rate, per second
  float rotationDamping = 3;  // heading smoothing rate, per second
  float turnFromInput = 0;    // degrees of extra heading per unit of drive input
  bool enableLook = true;     // turn to look at the target
  // Follow the target's height at once, with no damping, so the view stays level while
  // the target falls fast (a respawned vehicle dropping back onto the track).
  bool holdLevel = false;

 protected:
  void LateUpdate() override;

 private:
  float WantedHeading(float currentHeading) const;
  float SmoothedHeading(float currentHeading) const;
  float SmoothedHeight() const;
};
