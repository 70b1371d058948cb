/*
 * Turns Bullet's contact points into enter, stay and exit events. Scan feeds each sub-step's
 * points to Add, which opens or extends pairs in the current step's map; EndStep compares that map
 * with the previous step's and then replaces it. Solids whose points are still too far apart wait
 * in a third map, from which Begin takes their impulse and velocity once they meet.
 */
#include "platform/bullet/contact_tracker.h"

#include <utility>

#include "platform/bullet/convert.h"
#include "platform/physics_body.h"

namespace platform::bullet {
namespace {

// Solids this close have met, metres; once met, they touch while this close.
constexpr btScalar kMeetingDistance = 0.001f;
constexpr btScalar kTouchingDistance = 0.01f;

bool MovingBody(const BodyEntry* body) { return body && !body->rb->isKinematicObject(); }

// Triggers report when one side has a body; solids when one side is a moving body.
bool Reports(const ColliderEntry& a, const ColliderEntry& b, bool trigger) {
  // Two kinematic bodies therefore report through a trigger but not as solids.
  return trigger ? (a.owner || b.owner) : (MovingBody(a.owner) || MovingBody(b.owner));
}

Vec3 VelocityOf(const ColliderEntry& entry) {
  // By the time points are scanned the solver has changed the live velocity, so the one saved
  // before the sub-step is used.
  return entry.owner ? ToVec3(entry.owner->velocityBeforeSubStep) : Vec3::zero();
}

}  // namespace

void ContactTracker::Scan(btDispatcher& dispatcher, int subStep) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < manifold.getNumContacts(); ++p) Add(manifold, manifold.getContactPoint(p), subStep);
  }
}

void ContactTracker::Add(const btPersistentManifold& manifold, const btManifoldPoint& point, int subStep) {
  ColliderEntry* a = ColliderAt(manifold.getBody0(), point.m_index0);
  ColliderEntry* b = ColliderAt(manifold.getBody1(), point.m_index1);
  if (!a || !b || a == b) return;
  const bool trigger = a->trigger || b->trigger;
  if (!Reports(*a, *b, trigger)) return;
  // Bullet's normal points from the second body into the first.
  btVector3 normal = point.m_normalWorldOnB;
  // Lower id first gives one key per pair whichever way Bullet orders the bodies; the normal turns
  // with the swap so it still points into a.
  if (a->id > b->id) {
    std::swap(a, b);
    normal = -normal;
  }
  const Key key{a->id, b->id, trigger};
  auto active = current_.find(key);
  if (trigger) {
    // Bullet also keeps points across a small gap; a trigger needs real contact, at zero or below.
    if (active == current_.end() && point.getDistance() <= 0) Begin(key, *a, *b);
    return;
  }
  const bool met = active != current_.end() || previous_.contains(key);
  const Vec3 impulse = ToVec3(normal * point.getAppliedImpulse());
  // A gap of 0.005 m is too wide for a new pair but keeps one that touched last step.
  if (active == current_.end() && point.getDistance() <= (met ? kTouchingDistance : kMeetingDistance)) {
    active = Begin(key, *a, *b);
  }
  if (active == current_.end()) {
    Approaching(key, *a, *b, impulse);
    return;
  }
  Pair& pair = active->second;
  // Contact points come from the latest sub-step that had any, while the impulse below sums over
  // the whole step.
  if (pair.subStep != subStep) {
    pair.contacts.clear();
    pair.subStep = subStep;
  }
  pair.impulseOnA += impulse;
  const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) / 2;
  pair.contacts.push_back({ToVec3(middle), ToVec3(normal), point.getDistance(), a->collider, b->collider});
}

ContactTracker::Pairs::iterator ContactTracker::Begin(const Key& key, const ColliderEntry& a, const ColliderEntry& b) {
  auto [it, added] = current_.try_emplace(key);
  Pair& pair = it->second;
  pair.a = a.collider;
  pair.b = b.collider;
  pair.relativeVelocity = VelocityOf(b) - VelocityOf(a);
  if (auto approach = approaching_.find(key); approach != approaching_.end()) {
    pair.impulseOnA = approach->second.impulseOnA;
    // The speed at first approach replaces the current one, which braking may already have
    // reduced.
    pair.relativeVelocity = approach->second.relativeVelocity;
    approaching_.erase(approach);
  }
  return it;
}

void ContactTracker::Approaching(const Key& key, const ColliderEntry& a, const ColliderEntry& b, Vec3 impulseOnA) {
  auto [it, added] = approaching_.try_emplace(key);
  Approach& approach = it->second;
  if (added) approach.relativeVelocity = VelocityOf(b) - VelocityOf(a);
  approach.impulseOnA += impulseOnA;
  // This stamp keeps the approach through EndStep; without new points next step it is dropped
  // there.
  approach.step = step_;
}

void ContactTracker::Forget(std::uint64_t colliderId) {
  const auto involves = [colliderId](const auto& item) { return item.first.a == colliderId || item.first.b == colliderId; };
  std::erase_if(current_, involves);
  std::erase_if(previous_, involves);
  std::erase_if(approaching_, involves);
}

std::vector<ContactEvent> ContactTracker::EndStep() {
  std::vector<ContactEvent> events;
  for (const auto& [key, pair] : current_) {
    events.push_back(Event(previous_.contains(key) ? ContactEvent::Phase::Stay : ContactEvent::Phase::Enter, key, pair));
  }
  for (const auto& [key, pair] : previous_) {
    if (!current_.contains(key)) events.push_back(Event(ContactEvent::Phase::Exit, key, pair));
  }
  previous_ = std::exchange(current_, {});
  // An approach without points this step came to nothing.
  std::erase_if(approaching_, [this](const auto& item) { return item.second.step != step_; });
  // Advances only after the purge, which compares stamps with the step just ended.
  ++step_;
  return events;
}

ContactEvent ContactTracker::Event(ContactEvent::Phase phase, const Key& key, const Pair& pair) {
  ContactEvent event{phase, key.trigger, pair.a, pair.b, {}, {}, pair.relativeVelocity};
  // An Exit keeps the velocity from the pair's last touching step, but no contacts or impulse.
  if (phase != ContactEvent::Phase::Exit) {
    event.contacts = pair.contacts;
    event.impulseOnA = pair.impulseOnA;
  }
  return event;
}

}  // namespace platform::bullet
