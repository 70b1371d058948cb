// What the items on a track look like, made of the built-in shapes and a few meshes
// made in code. Each function dresses an object the module builder has already placed
// and sized for play (its colliders and tags are left alone); the looks hang on it as
// renderers and children, so they move, spin and vanish with the item.
#pragma once

#include <vector>

#include "platform/gameobject.h"
#include "platform/math.h"

// A coin of value 1, 5 or 10: bronze, silver or gold, bigger with its value, with a
// raised face inside its rim. The object spins it about its own y axis.
void DressCoin(platform::GameObject& coin, int value);
// A faceted gem.
void DressDiamond(platform::GameObject& diamond);
// A red jerrycan with a handle, a spout and the embossed cross on its side.
void DressGasCan(platform::GameObject& can);
// An explosive drum, `size` across x and z and tall in y: red with dark hoops and a
// yellow warning band.
void DressDrum(platform::GameObject& drum, platform::Vec3 size);
// A dark, glossy sticky patch lying on the ground along `surface` (local positions of
// the ground, one per metre, in the zone's own space).
void DressStopper(platform::GameObject& zone, const std::vector<platform::Vec3>& surface, float width);
// A translucent water body `size` big with a lighter surface layer on top.
void DressWater(platform::GameObject& water, platform::Vec3 size);
// Chequered flags on posts at both edges of the track and a chequered line across it;
// the object stands on the ground at the line.
void DressFinish(platform::GameObject& line, float trackWidth);
// A deck of planks `size` big, its top at the object's origin.
void DressBridgeDeck(platform::GameObject& deck, platform::Vec3 size);
// A log lying across the track, `width` long and `thickness` round.
void DressBark(platform::GameObject& log, float width, float thickness);
