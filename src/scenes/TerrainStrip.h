// The ground of a track: its side profile extruded across x into a strip of
// triangles. The collider gets the driving surface (the top and the walls of gaps and
// steps); the drawn mesh adds the earth down to below the lowest point on both sides,
// so the ground reads as solid from the side-on camera.
#pragma once

#include <memory>

#include "platform/gameobject.h"
#include "platform/render.h"
#include "scenes/TrackProfile.h"

// The driving surface: one quad per profile step, facing up (walls face the open side).
std::shared_ptr<platform::Mesh> BuildSurfaceMesh(const TrackProfile& track);
// The two side faces of the earth, from the surface down to below the lowest point.
std::shared_ptr<platform::Mesh> BuildEarthMesh(const TrackProfile& track);

// An untagged, static terrain object named "Terrain" at `parent`'s origin: a mesh
// collider and a renderer with the surface, and a child "Earth" drawing the sides.
platform::GameObject* MakeTerrainStrip(const TrackProfile& track, platform::Transform* parent = nullptr);
