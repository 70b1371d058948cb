// Who may touch whom.
//
// Rules: the layer matrix, pairs of colliders switched off one by one, and the world's
// own (two static things never meet, nor two parts of one body, nor a kinematic body's
// solids and anything that is not a moving body or a trigger). Bullet asks at two
// levels: pairs of objects in the broadphase (also before sweeping a fast body), and
// pairs of colliders inside a body's compound shape. The broadphase keeps its answers,
// so the world refreshes the pairs concerned whenever a rule changes.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <array>
#include <cstdint>

#include "platform/bullet/entries.h"

namespace platform {
struct PhysicMaterial;
}

namespace platform::bullet {

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(~0u); }
  bool Collide(int a, int b) const { return (rows_[Index(a)] >> Index(b) & 1u) != 0; }
  void Set(int a, int b, bool collide);

 private:
  static std::size_t Index(int layer) { return static_cast<std::size_t>(layer) & 31u; }
  std::array<std::uint32_t, 32> rows_;
};

// Layers and switched-off pairs; both colliders belong to the same world.
bool CanTouch(const ColliderEntry& a, const ColliderEntry& b);

class OverlapFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The dispatcher's near phase. The broadphase keeps a pair while the two objects'
// padded bounds overlap; until their own bounds (already widened by the distance at
// which contacts are kept) overlap too, the pair cannot gain a contact point, so one
// without points is not run through the exact and costly collision test. A wheel's hub
// riding inside the wheel is such a pair with the ground at every step.
void NearPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Bullet's process-wide hooks: collider pairs inside compounds and the smoothing of
// contacts on internal mesh edges. They read only what the objects point to, so one
// installation serves every world.
void InstallContactHooks();

// The material values a collider uses: its own, or the default.
const PhysicMaterial& MaterialOf(const Collider& collider);

}  // namespace platform::bullet
