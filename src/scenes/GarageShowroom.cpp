/*
 * Builds the 3D surroundings of the displayed vehicle out of coloured solids, a light and a
 * camera. Read turns the content section into plain numbers and colours within fixed ranges, and
 * BuildShowroom places everything from them. All heights are measured from the top of the
 * turntable, which lies at y = 0, so the floor and the disc are below zero. The camera and its
 * pivot go to the manager, which needs them to turn the view.
 */
#include "scenes/GarageShowroom.h"

#include <cmath>
#include <numbers>

#include "garage/GarageManager.h"
#include "platform/gameobject.h"
#include "platform/layers.h"
#include "platform/physics_colliders.h"
#include "platform/render.h"

using namespace platform;

namespace {

constexpr float kMaxMetres = 500;

// Sets the panels on a circle around the origin, each turned by its own angle to face the middle.
// The width is that of a side of a regular polygon drawn around the circle, plus 0.1 m of overlap.
// With 12 panels at radius 20 the step is 30 degrees and the width 2 * 20 * tan(15°) + 0.1, about
// 10.8 m.
void BuildBackdrop(const ShowroomContent& c, Transform* root) {
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(c.backdropPanels);
  const float width = 2 * c.backdropRadius * std::tan(step / 2) + 0.1f;  // panels meet without gaps
  for (int i = 0; i < c.backdropPanels; ++i) {
    const float angle = step * static_cast<float>(i);
    const Vec3 at{c.backdropRadius * std::sin(angle), c.backdropHeight / 2, c.backdropRadius * std::cos(angle)};
    GameObject* panel = ShowroomSolid("BackdropPanel", root, MeshRenderer::MeshKind::Box, {width, c.backdropHeight, 0.3f}, at,
                              c.backdrop);
    // The angle is in radians for sin and cos but in degrees here. Of 12 panels, number 3 has 90
    // degrees: it stands at x = radius, z = 0 and is turned by 90.
    panel->transform().SetLocalEulerAngles({0, angle * 180 / std::numbers::pi_v<float>, 0});
  }
}

// The camera is a child of the pivot, so turning the pivot about y swings the camera round the
// vehicle at a fixed distance. The pivot is a root object, not part of the showroom's tree. The
// field of view is also stored in the manager, apart from the camera's own value.
Camera& BuildCamera(const ShowroomContent& c, GarageManager& manager) {
  GameObject* pivot = GameObject::Create("CameraPivot");
  pivot->transform().SetLocalPosition({0, c.pivotHeight, 0});
  pivot->transform().SetLocalEulerAngles({0, c.startYaw, 0});
  GameObject* object = GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetParent(&pivot->transform(), false);
  object->transform().SetLocalPosition(c.cameraOffset);
  object->transform().SetLocalEulerAngles(c.cameraRotation);
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = c.fieldOfView;
  camera->backgroundColor = c.sky;
  camera->horizonColor = c.horizon;
  camera->fogStart = c.fogStart;
  camera->fogEnd = c.fogEnd;
  camera->cullingMask = ~(1u << LayerMask::GUI | 1u << LayerMask::UI);  // the GUI cameras draw those
  manager.cameraPivot = pivot;
  manager.showroomCamera = camera;
  manager.showroomFieldOfView = c.fieldOfView;
  return *camera;
}

}  // namespace

// Makes a visible mesh without a collider; a caller that needs contact adds one itself. `at` is
// the centre of the solid in the parent's space, not its base.
GameObject* ShowroomSolid(const char* name, Transform* parent, MeshRenderer::MeshKind kind, Vec3 size, Vec3 at, Color colour) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(at);
  auto* mesh = object->AddComponent<MeshRenderer>();
  mesh->meshKind = kind;
  mesh->meshSize = size;
  mesh->material().color = colour;
  return object;
}

ShowroomContent ShowroomContent::Read(ContentObject s) {
  ShowroomContent c;
  c.sky = s.Colour("sky");
  c.horizon = s.Colour("horizon");
  c.fogStart = s.Float("fog_start", 0, kMaxMetres);
  c.fogEnd = s.Float("fog_end", 1, kMaxMetres);
  c.floor = s.Colour("floor");
  c.floorSize = s.Float("floor_size", 1, kMaxMetres);
  c.turntable = s.Colour("turntable");
  c.turntableRim = s.Colour("turntable_rim");
  c.turntableDiameter = s.Float("turntable_diameter", 0.5f, 50);
  c.turntableHeight = s.Float("turntable_height", 0.01f, 5);
  c.backdrop = s.Colour("backdrop");
  // At least three panels are needed: BuildBackdrop takes the tangent of half the step, which has
  // no finite value at two panels, and zero would divide by zero.
  c.backdropPanels = s.Int("backdrop_panels", 3, 64);
  c.backdropRadius = s.Float("backdrop_radius", 1, kMaxMetres);
  c.backdropHeight = s.Float("backdrop_height", 0.1f, kMaxMetres);
  c.light = s.Colour("light");
  c.lightIntensity = s.Float("light_intensity", 0, 8);
  c.lightRotation = s.Vector("light_rotation", 360);
  c.pivotHeight = s.Float("pivot_height", -10, 10);
  c.startYaw = s.Float("start_yaw", -360, 360);
  c.cameraOffset = s.Vector("camera_offset", 100);
  c.cameraRotation = s.Vector("camera_rotation", 360);
  c.fieldOfView = s.Float("field_of_view", 10, 120);
  s.Finish();
  return c;
}

Transform* BuildShowroom(const ShowroomContent& c, GarageManager& manager) {
  GameObject* root = GameObject::Create("Showroom");
  Transform* r = &root->transform();
  const float h = c.turntableHeight;
  // The slab is 0.2 m thick, so a centre 0.1 m below -h puts its upper face exactly at the
  // turntable's base. With h = 0.2 it reaches from -0.4 to -0.2.
  ShowroomSolid("Floor", r, MeshRenderer::MeshKind::Box, {c.floorSize, 0.2f, c.floorSize}, {0, -h - 0.1f, 0}, c.floor);
  // The rim is 0.2 m wider than the disc all round and stands on the floor but ends below the
  // disc's top. With h = 0.2 it reaches from -0.2 to -0.04.
  ShowroomSolid("TurntableRim", r, MeshRenderer::MeshKind::Cylinder, {c.turntableDiameter + 0.4f, h * 0.8f, c.turntableDiameter + 0.4f},
        {0, -h * 0.6f, 0}, c.turntableRim);
  GameObject* top = ShowroomSolid("Turntable", r, MeshRenderer::MeshKind::Cylinder, {c.turntableDiameter, h, c.turntableDiameter},
                          {0, -h / 2, 0}, c.turntable);
  // The displayed vehicle settles on it (the display piece keeps its vertical freedom):
  // a box inside the disc, its top the disc's top, the world origin.
  const float inside = c.turntableDiameter * 0.7f;
  // A square fits in a circle when its side is at most about 0.707 of the diameter, so 0.7 keeps
  // the corners inside. For a 7 m disc the side is 4.9 m and the diagonal about 6.93 m.
  top->AddComponent<BoxCollider>()->SetSize({inside, h, inside});
  BuildBackdrop(c, r);
  GameObject* light = GameObject::Create("ShowroomLight");
  light->transform().SetParent(r, false);
  light->transform().SetLocalEulerAngles(c.lightRotation);
  auto* sun = light->AddComponent<Light>();
  sun->color = c.light;
  sun->intensity = c.lightIntensity;
  BuildCamera(c, manager);
  return r;
}
