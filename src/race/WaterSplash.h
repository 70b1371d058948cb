// Water on the track: a trigger box named "waterTop" or "waterMiddle" whose top face is
// the surface. A vehicle part entering it splashes on the surface above that part.
#pragma once

#include <string_view>

#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace water_splash {

bool IsWater(std::string_view name);
// World height of the water's surface: the top face of a box; for any other shape the
// height of its object.
float SurfaceHeight(const platform::Collider& water);
// Moves `splash` onto the surface of `water` at the x and z of `at`, then plays every
// particle system below it, from the start when `restart` (a running splash is cut).
void PlayOn(platform::GameObject& splash, const platform::Collider& water, platform::Vec3 at, bool restart);

}  // namespace water_splash
