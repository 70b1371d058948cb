/*
 * Derives a Bullet body from a component and its solid colliders, and keeps the two apart in one
 * respect: Bullet places a body by its centre of mass, the game by the object's origin.
 * RebuildBody takes the body out of the world, computes the mass frame, places the shapes relative
 * to it, applies the settings and puts the body back with its motion converted. The order matters,
 * because the shapes need the new frame and both the mass and the sweep need results of the
 * earlier steps. LimitMotion then works on the finished body alone.
 */
#include "platform/bullet/body_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/bullet/access.h"
#include "platform/bullet/convert.h"

namespace platform::bullet {
namespace {

constexpr btScalar kSleepSpeed = 0.1f;    // m/s and rad/s under which a body may fall asleep
constexpr btScalar kSweepStart = 0.5f;    // share of the inner radius moved in a sub-step before sweeping
constexpr btScalar kSweepRadius = 0.7f;   // share of the inner radius the sweep's sphere has
constexpr btScalar kMinInertia = 1e-6f;   // m^2 per kilogram; keeps thin shapes turnable

// The rotation of centerOfMass holds the principal axes, so the inertia about them fits in three
// numbers. It is kept per kilogram, so that a change of mass needs only a multiplication.
struct MassFrame {
  btTransform centerOfMass;
  btVector3 inertiaPerKg;
};

// Mass spread over the convex solids by volume, one kilogram in all.
MassFrame ComputeMassFrame(const BodyEntry& body) {
  btCompoundShape parts(false);
  btAlignedObjectArray<btScalar> shares;
  float volume = 0;
  // Concave meshes count for no volume and are left out of the mass. Two convex solids of volume 3
  // and 1 get the shares 0.75 and 0.25. With no convex solid at all, the frame stays at the
  // object's origin with inertia 1 on each axis.
  for (const ColliderEntry* solid : body.solids) volume += solid->built.concave ? 0 : solid->built.volume;
  for (const ColliderEntry* solid : body.solids) {
    if (solid->built.concave) continue;
    parts.addChildShape(solid->pose, solid->built.shape.get());
    shares.push_back(volume > 0 ? solid->built.volume / volume : 1);
  }
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(1, 1, 1);
  if (parts.getNumChildShapes() > 0) {
    // Solids without volume, such as flat ones, share the kilogram equally instead of dividing by
    // zero.
    if (volume <= 0) for (int i = 0; i < shares.size(); ++i) shares[i] = btScalar(1) / btScalar(shares.size());
    parts.calculatePrincipalAxisTransform(&shares[0], principal, inertia);
  }
  const Rigidbody& settings = *body.body;
  const btVector3 center = Access::CustomCenterOfMass(settings) ? ToBt(Access::SetCenterOfMass(settings))
                                                                : principal.getOrigin();
  const btQuaternion axes = Access::CustomInertiaRotation(settings) ? ToBt(Access::SetInertiaRotation(settings))
                                                                     : principal.getRotation();
  // Bullet takes a zero inertia component to mean that the body cannot turn about that axis, hence
  // the floor.
  inertia.setMax(btVector3(kMinInertia, kMinInertia, kMinInertia));
  return {btTransform(axes, center), inertia};
}

void BuildBodyShape(BodyEntry& body) {
  btCompoundShape& compound = *body.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // Solid poses are relative to the object, while the compound's origin is the centre of mass.
  // With unrotated axes and the centre at height 0.5, a solid at height 2 lands at 1.5.
  const btTransform toMassFrame = body.centerOfMass.inverse();
  for (const ColliderEntry* solid : body.solids) compound.addChildShape(toMassFrame * solid->pose, solid->built.shape.get());
  // A lone shape at the centre of mass is used as it is, so Bullet can sweep it.
  body.directShape = body.solids.size() == 1 && SamePose(compound.getChildTransform(0), btTransform::getIdentity());
}

// Valid only after BuildBodyShape has set directShape. Bullet does not own the shape, so it must
// outlive its use by the body.
btCollisionShape* BodyShape(const BodyEntry& body) {
  return body.directShape ? body.solids.front()->built.shape.get() : body.compound.get();
}

void SetFlag(btCollisionObject& object, int flag, bool on) {
  object.setCollisionFlags(on ? object.getCollisionFlags() | flag : object.getCollisionFlags() & ~flag);
}

// Fast small bodies (wheels) are swept between sub-steps so they cannot pass through
// thin ground. Bullet sweeps only convex shapes.
void ConfigureSweep(BodyEntry& body) {
  btRigidBody& rb = *body.rb;
  if (body.directShape && !body.solids.front()->built.concave) {
    // With an inner radius of 0.4 m, sweeping starts once a sub-step moves the body more than 0.2
    // m, using a sphere of 0.28 m.
    const btScalar radius = body.solids.front()->built.innerRadius;
    rb.setCcdMotionThreshold(radius * kSweepStart);
    rb.setCcdSweptSphereRadius(radius * kSweepRadius);
  } else {
    // A threshold of zero turns sweeping off, which also clears the setting left by an earlier
    // direct shape.
    rb.setCcdMotionThreshold(0);
  }
}

btVector3 Factors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
  return {HasAll(constraints, x) ? btScalar(0) : btScalar(1), HasAll(constraints, y) ? btScalar(0) : btScalar(1),
          HasAll(constraints, z) ? btScalar(0) : btScalar(1)};
}

// Drag is a rate per second; Bullet's damping is the share of speed lost per second.
btScalar Damping(float drag) { return btScalar(1) - std::exp(-std::max(0.0f, drag)); }

void ApplyMass(BodyEntry& body) {
  btRigidBody& rb = *body.rb;
  const Rigidbody& settings = *body.body;
  SetFlag(rb, btCollisionObject::CF_KINEMATIC_OBJECT, settings.isKinematic());
  if (settings.isKinematic()) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks massless bodies static; a kinematic one must stay among the moving.
    SetFlag(rb, btCollisionObject::CF_STATIC_OBJECT, false);
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setMassProps(settings.mass(), body.inertiaPerKg * settings.mass());
    // Undoes what the kinematic branch set, or the body could never sleep again. It has to be
    // forced, as the plain setter refuses to leave this state.
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  }
  rb.updateInertiaTensor();
}

}  // namespace

void RebuildBody(BodyEntry& body, btDiscreteDynamicsWorld& world) {
  Rigidbody& settings = *body.body;
  const bool existed = body.rb != nullptr;
  const btTransform pose = existed ? body.objectPose() : WorldPose(settings.transform());
  const btVector3 velocity = existed ? body.rb->getLinearVelocity() : ToBt(Access::StoredVelocity(settings));
  const btVector3 spin = existed ? body.rb->getAngularVelocity() : ToBt(Access::StoredAngularVelocity(settings));
  // Needed to carry the velocity over to the new centre. Spinning at 2 rad/s about z, a centre
  // that moves 1 m along x gains 2 m/s along y.
  const btVector3 oldCenter = existed ? body.rb->getCenterOfMassPosition() : pose.getOrigin();
  // Bullet sorts a body into its lists and collision groups when it is added, by its flags at that
  // moment, so it must be out before they change.
  if (body.inWorld) world.removeRigidBody(body.rb.get());
  body.inWorld = false;

  const MassFrame frame = ComputeMassFrame(body);
  // Compared before the old frame is overwritten, so the revision rises only when the frame really
  // differs.
  if (!(frame.centerOfMass == body.centerOfMass)) ++body.frameRevision;
  body.centerOfMass = frame.centerOfMass;
  body.inertiaPerKg = frame.inertiaPerKg;
  BuildBodyShape(body);
  if (existed) {
    body.rb->setCollisionShape(BodyShape(body));
  } else {
    // The mass of 1 is a placeholder until ApplySettings runs. Without a motion state, the pose
    // has to be set by hand below.
    body.rb = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, BodyShape(body)));
    // Bullet keeps this address, so the entry must not move in memory while its body exists.
    body.rb->setUserPointer(&body.tag);
    body.lastPose = pose;
  }
  // Bullet calls the contact-added hook, which smooths internal mesh edges, only for objects with
  // this flag.
  SetFlag(*body.rb, btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK,
          body.directShape && body.solids.front()->built.concave);
  ApplySettings(body);

  btRigidBody& rb = *body.rb;
  const btTransform massPose = pose * body.centerOfMass;
  rb.setWorldTransform(massPose);
  // Bullet derives a kinematic body's velocity from the gap between this transform and the current
  // one, so a stale value would look like movement.
  rb.setInterpolationWorldTransform(massPose);
  // The same motion, seen from the new centre of mass.
  rb.setLinearVelocity(velocity + spin.cross(massPose.getOrigin() - oldCenter));
  rb.setAngularVelocity(spin);
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(spin);
  ConfigureSweep(body);
  world.addRigidBody(&rb);
  body.inWorld = true;
  body.shapeDirty = false;
}

void ApplySettings(BodyEntry& body) {
  btRigidBody& rb = *body.rb;
  const Rigidbody& settings = *body.body;
  ApplyMass(body);
  rb.setDamping(Damping(settings.drag()), Damping(settings.angularDrag()));
  // Without this flag, adding the body to the world would overwrite its zero gravity with the
  // world's.
  const int flags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  rb.setFlags(settings.useGravity() ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(settings.useGravity() ? kGravity : btVector3(0, 0, 0));
  using C = RigidbodyConstraints;
  const C constraints = settings.constraints();
  rb.setLinearFactor(Factors(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  rb.setAngularFactor(Factors(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
}

void LimitMotion(BodyEntry& body) {
  btRigidBody& rb = *body.rb;
  if (rb.isKinematicObject() || !rb.isActive()) return;
  // Frozen axes are cleared before the cap, so they take no part of it. At a limit of 7, a spin of
  // (0, 6, 8) has length 10 and is scaled to (0, 4.2, 5.6).
  btVector3 spin = rb.getAngularVelocity() * rb.getAngularFactor();
  const btScalar limit = body.body->maxAngularVelocity();
  if (spin.length2() > limit * limit) spin *= limit / spin.length();
  rb.setAngularVelocity(spin);
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
}

}  // namespace platform::bullet
