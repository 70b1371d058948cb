// Value types of the physics layer: force modes, freeze constraints, surface
// materials, and what contact callbacks and ray casts report.
//
// Pointers inside a `Collision` or a `RaycastHit` name live components; they are
// valid during the callback (or the frame of the query) and must not be kept across
// frames: keep a `Ref` to the component instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// How AddForce and AddTorque read their vector. Values as the engine stores them.
enum class ForceMode : std::uint8_t {
  Force = 0,           // newtons (newton metres), spread over the fixed step; uses the mass
  Impulse = 1,         // newton seconds, at once; uses the mass
  VelocityChange = 2,  // metres (radians) per second, at once; ignores the mass
  Acceleration = 5,    // metres (radians) per second squared over the fixed step; ignores the mass
};

// Axes a body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

// Surface grip of a collider. Two touching colliders use the average of their values:
// the static one while the surfaces stick, the dynamic one while they slide.
struct PhysicMaterial {
  std::string name;
  float staticFriction = 0.6f;   // 0 = ice; 0.6
  float dynamicFriction = 0.6f;  // 0.6
};

struct ContactPoint {
  Vec3 point;             // world position, metres
  Vec3 normal;            // unit, pointing from the other collider into this one
  float separation = 0;   // metres; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One touching pair of colliders as one side sees it (OnCollisionEnter/Stay/Exit).
struct Collision {
  Collider* collider = nullptr;      // the other collider, exactly the one touched
  Rigidbody* rigidbody = nullptr;    // the body the other collider moves with; null if static
  GameObject* gameObject = nullptr;  // the other collider's object: its name, tag and layer
  std::vector<ContactPoint> contacts;  // of the last sub-step that touched; empty on Exit
  Vec3 relativeVelocity;  // other body's velocity minus this one's as they met (or, on Stay, this step), m/s
  Vec3 impulse;           // sum of this step's contact impulses on this side, N s; zero on Exit
};

struct RaycastHit {
  Vec3 point;                      // world position, metres
  Vec3 normal;                     // unit surface normal at the point
  float distance = 0;              // metres from the ray's origin
  Collider* collider = nullptr;    // the collider hit
  Rigidbody* rigidbody = nullptr;  // its body; null if static
};

}  // namespace platform
