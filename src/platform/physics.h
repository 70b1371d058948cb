// Rigid-body physics: bodies, colliders, joints, contact callbacks and queries.
//
// The physics world is an engine service. Components enter it when their object
// becomes active and leave it when the object is deactivated or destroyed. Each fixed
// step (0.02 s), after every FixedUpdate, the world:
//   1. takes in changes: new, removed or switched colliders, layers, materials, moved
//      Transforms of bodies and of static colliders, MovePosition targets;
//   2. simulates the step in sub-steps (gravity (0, -9.81, 0)), applying each body's
//      angular speed limit and freeze constraints after every sub-step;
//   3. writes the bodies' poses back to their Transforms;
//   4. reports the step's contacts: Enter, Stay and Exit per pair of colliders,
//      computed by comparing this step's touching pairs with the previous step's, to
//      the enabled behaviours on each collider's object and on its body's object.
// Reports are delivered after the simulation, never while it runs, so a callback may
// change anything. A report whose collider has meanwhile been disabled, deactivated or
// destroyed is skipped.
//
// Layers: every collider is on its object's layer (layers.h). Contacts between two
// layers can be switched off and on (IgnoreLayerCollision), as can contacts between two
// particular colliders (IgnoreCollision, kept until either collider is destroyed).
// Queries (ray cast, overlap sphere) see triggers too and take a layer mask.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/layers.h"
#include "platform/math.h"
#include "platform/physics_body.h"
#include "platform/physics_colliders.h"
#include "platform/physics_joints.h"
#include "platform/physics_types.h"

namespace platform {

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << LayerMask::IgnoreRaycast);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider on a masked layer along the ray; false when there is none.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  // Colliders on masked layers touching or inside the sphere, in the order they came
  // into the world.
  static std::vector<Collider*> OverlapSphere(Vec3 position, float radius, std::uint32_t layerMask = kAllLayers);

  // Layers are 0..31; other numbers are logged and ignored.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& collider1, const Collider& collider2);
};

}  // namespace platform
