/*
 * Turns each contact event into callbacks on behaviours, first for side a and then for side b.
 * Each side gets its own view of the event and a list of receivers gathered before the first
 * callback. Game code runs inside that loop and may change the scene, so both colliders are
 * checked again before each receiver.
 */
#include "platform/bullet/contact_delivery.h"

#include "platform/bullet/access.h"
#include "platform/gameobject.h"

namespace platform::bullet {
namespace {

using Phase = ContactEvent::Phase;

bool InWorld(const Collider* collider) {
  return collider && Access::Entry(*collider) && collider->enabled() && collider->gameObject().activeInHierarchy();
}

std::vector<Behaviour*> Receivers(const Collider& self) {
  std::vector<Behaviour*> receivers = self.gameObject().GetComponents<Behaviour>();
  // A body on the collider's own object adds nothing, or its behaviours would be called twice.
  if (const Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject()) {
    for (Behaviour* behaviour : body->gameObject().GetComponents<Behaviour>()) receivers.push_back(behaviour);
  }
  return receivers;
}

Collision SideOf(const ContactEvent& event, Collider& self, Collider& other) {
  // Events are stored as a sees them, so b's side flips the signs: an impulse of (0, 5, 0) on a
  // reaches b as (0, -5, 0).
  const bool selfIsA = event.a.get() == &self;
  const float sign = selfIsA ? 1.0f : -1.0f;
  Collision collision{&other, other.attachedRigidbody(), &other.gameObject(), event.contacts,
                      event.relativeVelocity * sign, event.impulseOnA * sign};
  for (ContactPoint& point : collision.contacts) {
    point.normal *= sign;
    point.thisCollider = &self;
    point.otherCollider = &other;
  }
  return collision;
}

void CallTrigger(Behaviour& receiver, Phase phase, Collider& other) {
  if (phase == Phase::Enter) receiver.OnTriggerEnter(other);
  else if (phase == Phase::Stay) receiver.OnTriggerStay(other);
  else receiver.OnTriggerExit(other);
}

void CallCollision(Behaviour& receiver, Phase phase, const Collision& collision) {
  if (phase == Phase::Enter) receiver.OnCollisionEnter(collision);
  else if (phase == Phase::Stay) receiver.OnCollisionStay(collision);
  else receiver.OnCollisionExit(collision);
}

void DeliverSide(const ContactEvent& event, Collider& self, Collider& other) {
  if (!InWorld(&self) || !InWorld(&other)) return;
  const Collision collision = event.trigger ? Collision{} : SideOf(event, self, other);
  for (Behaviour* receiver : Receivers(self)) {
    if (!InWorld(&self) || !InWorld(&other)) return;
    // The list is a snapshot, so an earlier callback may have destroyed or disabled this receiver.
    if (receiver->destroyed() || !receiver->isActiveAndEnabled()) continue;
    if (event.trigger) CallTrigger(*receiver, event.phase, other);
    else CallCollision(*receiver, event.phase, collision);
  }
}

}  // namespace

void Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& event : events) {
    if (Collider* a = event.a.get(); a && event.b) DeliverSide(event, *a, *event.b);
    // Both handles are read again here because a's callbacks may have destroyed either collider.
    if (Collider* b = event.b.get(); b && event.a) DeliverSide(event, *b, *event.a);
  }
}

}  // namespace platform::bullet
