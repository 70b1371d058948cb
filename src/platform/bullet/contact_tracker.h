// Contacts of one fixed step, gathered after every sub-step and compared with the
// previous fixed step's when the step ends.
//
// A pair of colliders touches in a step when any sub-step found them touching: a
// trigger overlapping; solids meeting (within a millimetre), and once met, staying
// within a centimetre. A pair new this step is an Enter, one seen last step too is a
// Stay, one no longer touching is an Exit. Bullet starts braking solids a little before
// they meet; those impulses (and the speed they met at) go into the Enter, so a landing
// reports its whole impulse even when it falls across two steps. A collider that
// leaves the world is forgotten: it gets no Exit and gives none.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/bullet/entries.h"
#include "platform/handle.h"
#include "platform/physics_colliders.h"

namespace platform::bullet {

struct ContactEvent {
  enum class Phase { Enter, Stay, Exit };

  Phase phase = Phase::Enter;
  bool trigger = false;
  Ref<Collider> a;  // the collider that came into the world first
  Ref<Collider> b;
  std::vector<ContactPoint> contacts;  // as a sees them; solids only
  Vec3 impulseOnA;                     // N s over the step
  Vec3 relativeVelocity;               // b's body velocity minus a's when they met, m/s
};

class ContactTracker {
 public:
  void Scan(btDispatcher& dispatcher, int subStep);
  void Forget(std::uint64_t colliderId);
  // The step's events, in a fixed order: Enter and Stay by pair, then Exit by pair.
  std::vector<ContactEvent> EndStep();

 private:
  struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Ref<Collider> a, b;
    int subStep = -1;  // the sub-step its contacts are from
    std::vector<ContactPoint> contacts;
    Vec3 impulseOnA;
    Vec3 relativeVelocity;
  };
  // Solids with contact points that have not met yet.
  struct Approach {
    Vec3 impulseOnA;
    Vec3 relativeVelocity;
    int step = 0;  // the last fixed step it had points in
  };
  using Pairs = std::map<Key, Pair>;

  void Add(const btPersistentManifold& manifold, const btManifoldPoint& point, int subStep);
  Pairs::iterator Begin(const Key& key, const ColliderEntry& a, const ColliderEntry& b);
  void Approaching(const Key& key, const ColliderEntry& a, const ColliderEntry& b, Vec3 impulseOnA);
  static ContactEvent Event(ContactEvent::Phase phase, const Key& key, const Pair& pair);

  Pairs current_;
  Pairs previous_;
  std::map<Key, Approach> approaching_;
  int step_ = 0;
};

}  // namespace platform::bullet
