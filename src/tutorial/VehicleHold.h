// Holds the player's vehicle still in the air while the tutorial teaches the tilt, and
// lets it fall again afterwards.
//
// Holding makes the chassis ("body") and every body below it kinematic, pinned in
// place; the forks and wheels hang from the chassis on their own joints and stay
// dynamic, so they follow it as it is turned by hand. Only the bodies the hold made
// kinematic are made dynamic again on release: the rider rides as a kinematic body
// until a crash throws it, and must stay so.
#pragma once

#include <vector>

#include "platform/handle.h"
#include "platform/physics_body.h"
#include "platform/gameobject.h"
#include "platform/transform.h"

class VehicleHold {
 public:
  // Pins `body` (the chassis) and the bodies below it. Holding twice keeps the first hold.
  void Hold(platform::Transform& body);
  // Turns the held chassis about the vehicle's pitch axis; positive degrees lift the
  // nose (the vehicle tilts backward).
  void Tilt(float degrees);
  // Gives the held bodies back to the physics, with the chassis kept in the track's
  // plane: no sideways drift, no yaw, no roll.
  void Release();
  bool holding() const { return body_.get() != nullptr; }

 private:
  platform::Ref<platform::GameObject> body_;
  std::vector<platform::Ref<platform::Rigidbody>> pinned_;
};
