// Moving a stuck vehicle by hand (the pause menu's respawn and un-stick actions).
//
// A vehicle is several bodies held together by joints: the chassis, the wheels beside
// it under the vehicle's root, the rider. They are moved as one assembly, by the same
// offset and turn, so no joint is torn apart and nothing is left behind on the track.
#pragma once

#include "platform/gameobject.h"
#include "platform/math.h"

namespace vehicle_recovery {

// Sets the velocity and spin of every non-kinematic body below `root` to zero.
void StopBodies(platform::GameObject& root);
// Moves every body below `root` by `offset` (metres), each body once.
void MoveAssembly(platform::GameObject& root, platform::Vec3 offset);
// Turns the assembly about the chassis until the chassis stands upright, its heading kept.
void Upright(platform::GameObject& root, const platform::Transform& chassis);
// The height to drop a vehicle from at `at`: at least `minHeight`, and `clearance`
// metres above the ground below that point (tracks climb higher than any fixed height).
float DropHeight(platform::Vec3 at, float minHeight, float clearance);

}  // namespace vehicle_recovery
