/*
 * Holds a body's settings in the component and passes them on to its Bullet body while it is
 * registered, which is when entry_ is set. Setters store the value first, so it survives without
 * an entry. Changes to the kinematic flag or the centre of mass frame rebuild the body; mass,
 * drag, gravity and constraints are applied to the existing one. Continuous forces and
 * accelerations gather in the entry for the next fixed step, while impulses and velocity changes
 * act at once.
 */
#include <algorithm>

#include "platform/bullet/access.h"
#include "platform/bullet/body_builder.h"
#include "platform/bullet/convert.h"
#include "platform/bullet/physics_world.h"
#include "platform/gameobject.h"

namespace platform {

namespace {
constexpr float kMinMass = 1e-7f;  // kilograms; a body always has some mass
}  // namespace

Rigidbody::~Rigidbody() {
  // Remove clears entry_, so a body that was deactivated before it is destroyed is not removed
  // twice.
  if (entry_) entry_->world->Remove(*this);
}

void Rigidbody::OnActivated() { bullet::PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDeactivated() {
  if (entry_) entry_->world->Remove(*this);
}

void Rigidbody::SetMass(float kilograms) {
  // Bullet treats a mass of zero as a static body, so zero and negative values are raised to the
  // minimum.
  mass_ = std::max(kilograms, kMinMass);
  if (entry_) bullet::ApplySettings(*entry_);
}

void Rigidbody::SetDrag(float perSecond) {
  drag_ = std::max(perSecond, 0.0f);
  if (entry_) bullet::ApplySettings(*entry_);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = std::max(perSecond, 0.0f);
  if (entry_) bullet::ApplySettings(*entry_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (entry_) bullet::ApplySettings(*entry_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // A rebuild is costly next to applying settings, so an unchanged flag stops here.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (entry_) entry_->world->Rebuild(*entry_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (entry_) bullet::ApplySettings(*entry_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f); }

void Rigidbody::SetMaxDepenetrationVelocity(float metresPerSecond) {
  maxDepenetrationVelocity_ = std::max(metresPerSecond, 0.0f);
}

Vec3 Rigidbody::centerOfMass() const {
  // A centre set by hand wins. Otherwise the one in use is read from the entry, and without an
  // entry the stored value is all there is.
  if (customCenterOfMass_ || !entry_) return centerOfMass_;
  return bullet::ToVec3(entry_->centerOfMass.getOrigin());
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  if (entry_) entry_->world->Rebuild(*entry_);
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  // Zero is what the getter reports while the body has no entry.
  centerOfMass_ = Vec3::zero();
  if (entry_) entry_->world->Rebuild(*entry_);
}

Quat Rigidbody::inertiaTensorRotation() const {
  if (customInertiaRotation_ || !entry_) return inertiaTensorRotation_;
  // The entry's centre of mass frame carries both values: its origin is the centre, its rotation
  // the inertia axes.
  return bullet::ToQuat(entry_->centerOfMass.getRotation());
}

void Rigidbody::SetInertiaTensorRotation(Quat local) {
  customInertiaRotation_ = true;
  inertiaTensorRotation_ = local.normalized();
  if (entry_) entry_->world->Rebuild(*entry_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (entry_) return bullet::ToVec3(entry_->rb->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass());
}

Vec3 Rigidbody::velocity() const { return entry_ ? bullet::ToVec3(entry_->rb->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec3 metresPerSecond) {
  velocity_ = metresPerSecond;
  if (!entry_) return;
  btRigidBody& rb = *entry_->rb;
  // The linear factor removes motion along frozen axes. Setting zero does not wake a sleeping
  // body, so stopping one each frame lets it rest.
  rb.setLinearVelocity(bullet::ToBt(metresPerSecond) * rb.getLinearFactor());
  if (metresPerSecond.sqrMagnitude() > 0) rb.activate();
}

Vec3 Rigidbody::angularVelocity() const {
  return entry_ ? bullet::ToVec3(entry_->rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (!entry_) return;
  btRigidBody& rb = *entry_->rb;
  rb.setAngularVelocity(bullet::ToBt(radiansPerSecond) * rb.getAngularFactor());
  if (radiansPerSecond.sqrMagnitude() > 0) rb.activate();
}

Vec3 Rigidbody::position() const {
  // Comes from the Bullet body rather than the Transform, so a Transform moved by hand shows here
  // only after the next sync.
  return entry_ ? bullet::ToVec3(entry_->objectPose().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
  return entry_ ? bullet::ToQuat(entry_->objectPose().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  // A zero force returns before activate and so does not keep the body awake.
  if (!entry_ || isKinematic_ || force.sqrMagnitude() == 0) return;
  btRigidBody& rb = *entry_->rb;
  const btVector3 v = bullet::ToBt(force);
  // For a 2 kg body and a value of 10 along one axis, Impulse adds 5 m/s and VelocityChange 10 m/s
  // at once. Over a 0.02 s fixed step Force adds 0.1 m/s and Acceleration 0.2 m/s.
  switch (mode) {
    case ForceMode::Force: entry_->force += v; break;
    case ForceMode::Acceleration: entry_->acceleration += v; break;
    case ForceMode::Impulse: rb.applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + v * rb.getLinearFactor()); break;
  }
  rb.activate();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!entry_ || isKinematic_ || torque.sqrMagnitude() == 0) return;
  btRigidBody& rb = *entry_->rb;
  const btVector3 v = bullet::ToBt(torque);
  switch (mode) {
    case ForceMode::Force: entry_->torque += v; break;
    case ForceMode::Acceleration: entry_->angularAcceleration += v; break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(v); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + v * rb.getAngularFactor()); break;
  }
  rb.activate();
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  AddForce(force, mode);
  // The lever arm runs from the centre of mass to the point. A force of 10 along z applied 2 m out
  // along x gives a torque of -20 about y; a force through the centre gives none.
  AddTorque(Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  const Vec3 center = worldCenterOfMass();
  const float distance = Distance(center, position);
  // A radius of zero or less means no limit and full force at any distance.
  if (radius > 0 && distance > radius) return;
  // Falls off linearly: at 4 m from a 10 m blast 0.6 of the force is left, at the edge nothing.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Lowering the origin only tilts the push upwards; the falloff still uses the real distance.
  const Vec3 from = position - Vec3{0, upwardsModifier, 0};
  AddForce((center - from).normalized() * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  if (!entry_ || isKinematic_) return;
  btRigidBody& rb = *entry_->rb;
  // Velocities are cleared first, so the body does not resume its old motion when it wakes.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // The argument forces activation, which Bullet otherwise skips for static and kinematic bodies.
  if (entry_) entry_->rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return entry_ && !isKinematic_ && entry_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::MovePosition(Vec3 world) {
  if (!entry_) return;
  // The first move of a step starts from the present pose, so MovePosition alone keeps the
  // rotation and both calls can be combined in either order. WriteBack clears the flag; until then
  // a later call replaces the earlier target.
  if (!entry_->moving) entry_->moveTo = entry_->objectPose();
  entry_->moving = true;
  entry_->moveTo.setOrigin(bullet::ToBt(world));
}

void Rigidbody::MoveRotation(Quat world) {
  if (!entry_) return;
  if (!entry_->moving) entry_->moveTo = entry_->objectPose();
  entry_->moving = true;
  entry_->moveTo.setRotation(bullet::ToBt(world.normalized()));
}

void ConstantForce::FixedUpdate() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  // Read anew each fixed step, because the relative parts turn with the body while force and
  // torque stay in world axes.
  const Quat rotation = body->rotation();
  body->AddForce(force + rotation * relativeForce);
  body->AddTorque(torque + rotation * relativeTorque);
}

}  // namespace platform
