// Scenery far behind the track: ridge silhouettes (rolling hills, a forest edge, rocky
// peaks, dunes) that keep to the main camera and slide past at a share of its speed,
// so the world has depth without kilometres of geometry. Each ridge repeats after
// `period` metres; its follower jumps whole periods, which the eye never sees.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/render.h"

class ContentObject;

struct BackdropLayer {
  enum class Shape { Hills, Forest, Peaks, Dunes };

  Shape shape = Shape::Hills;
  platform::Color colour;
  float distance = 100;  // metres beyond the track, seen from the camera
  float height = 20;     // metres from the lowest to the highest point of the ridge
  float drop = 10;       // metres the ridge's foot lies below the camera
  float parallax = 0.3f; // share of the camera's travel the ridge appears to move by (0: pinned to the sky)
  float period = 300;    // metres after which the ridge repeats
  int seed = 1;          // varies the ridge line between layers of the same shape

  static BackdropLayer Read(ContentObject& layer);
};

// The ridge as a wall in the plane x = 0: three periods along z centred on 0, its
// heights over y = 0 in strips (tops at even vertices, feet at odd ones), then one
// skirt quad reaching far below so no sky shows under it.
std::shared_ptr<platform::Mesh> BuildRidgeMesh(const BackdropLayer& layer);

// Where a ridge's origin lies along z for a camera at `cameraZ`: within half a period of
// the camera, its pattern shifted by (1 - parallax) of the camera's travel.
float BackdropOriginZ(float cameraZ, float parallax, float period);

class BackdropFollower : public platform::Behaviour {
 public:
  float distance = 100, drop = 10, parallax = 0.3f, period = 300;

 protected:
  void LateUpdate() override;
};

// One unlit, fogged ridge object named "Ridge" under `parent`, standing still.
platform::GameObject* MakeRidge(const BackdropLayer& layer, platform::Transform& parent);

// One unlit, fogged ridge object per layer, each following the main camera.
void BuildBackdrop(const std::vector<BackdropLayer>& layers);
