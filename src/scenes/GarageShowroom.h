// The garage's 3D showroom: a floor, the turntable the displayed vehicle stands on (its
// top centre is the world origin, where the vehicle is created), a ring of backdrop
// panels, the light and the orbiting camera on its pivot. Read from the "showroom"
// section of garage.json.
#pragma once

#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/transform.h"
#include "scenes/ContentJson.h"

class GarageManager;

struct ShowroomContent {
  platform::Color sky, horizon;
  float fogStart = 20, fogEnd = 60;  // metres
  platform::Color floor;
  float floorSize = 80;  // metres across
  platform::Color turntable, turntableRim;
  float turntableDiameter = 7, turntableHeight = 0.2f;  // metres
  platform::Color backdrop;
  int backdropPanels = 12;
  float backdropRadius = 20, backdropHeight = 12;  // metres
  platform::Color light;
  float lightIntensity = 1;
  platform::Vec3 lightRotation{50, -30, 0};  // Euler degrees
  float pivotHeight = 0.8f;                  // metres above the turntable
  float startYaw = -100;                     // degrees: the first view of the vehicle
  platform::Vec3 cameraOffset{0, 2, -9};     // metres from the pivot
  platform::Vec3 cameraRotation{8, 0, 0};    // Euler degrees in the pivot
  float fieldOfView = 40;                    // vertical, degrees

  static ShowroomContent Read(ContentObject showroom);
};

// A coloured solid (box, cylinder...) of `size` metres at `at` in `parent`.
platform::GameObject* ShowroomSolid(const char* name, platform::Transform* parent, platform::MeshRenderer::MeshKind kind,
                                    platform::Vec3 size, platform::Vec3 at, platform::Color colour);

// Builds the showroom and hands the camera pivot and the camera to `manager`;
// returns the showroom's root.
platform::Transform* BuildShowroom(const ShowroomContent& content, GarageManager& manager);
