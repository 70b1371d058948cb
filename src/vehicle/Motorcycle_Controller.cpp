/*
 * Drives a vehicle built from physics bodies: wheels are spun by torque and the chassis is pitched
 * by torque, while engine sound, smoke and shadow follow along. Start must fill the wheel body
 * lists before the physics steps can drive anything. Update turns the shared input into the
 * accelerate, brake, left and right flags, and FixedUpdate acts on them, so forces use the state
 * of the latest frame. Both do nothing while the input is inactive, which is how Disable and other
 * holders of the input stop the vehicle.
 */
#include "vehicle/Motorcycle_Controller.h"

#include <algorithm>
#include <cmath>

#include "controls/GameInput.h"
#include "platform/input.h"
#include "platform/time.h"
#include "race/GameManager.h"

using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Vec3;

namespace {

constexpr float kStopDrag = 1.5f;           // linear drag once the vehicle is stopped
constexpr float kPitchFallPerSecond = 2;    // engine pitch drop while not accelerating
constexpr float kMinBrakeSpeed = 0.0001f;   // m/s; keeps the brake curve finite at rest

float Spin(const Rigidbody& wheel) { return wheel.angularVelocity().x; }

GameManager* RaceController() { return GameManager::Exists() ? GameManager::instance() : nullptr; }

}  // namespace

// --- set-up ---------------------------------------------------------------------------

void Motorcycle_Controller::Awake() {
  *upgradesLevel = {};
  if (!body) return;
  if (platform::Transform* rider = body->transform().Find("driver")) {
    driver = rider->gameObject().GetComponent<platform::Animation>();
  }
  // Blocks only sideways movement for now; PrepareChassis sets the full constraints in Start.
  body->SetConstraints(RigidbodyConstraints::FreezePositionX);
}

void Motorcycle_Controller::Start() {
  if (!body) return;
  body->SetMaxAngularVelocity(kChassisMaxAngularVelocity);
  audioSource = body->GetComponent<platform::AudioSource>();
  ActivateWheelCollider(false);
  // Fills the body lists that ForEachPoweredWheel and GroundLift read; running it twice would add
  // each wheel twice.
  PrepareWheels(frontWheels, frontWheelRB);
  PrepareWheels(rearWheels, rearWheelRB);
  PrepareChassis();
  for (const auto* forks : {&rearForks, &frontForks}) {
    for (const ObjectRef& fork : *forks) {
      if (Rigidbody* forkBody = fork ? fork->GetComponent<Rigidbody>() : nullptr) {
        forkBody->SetConstraints(RigidbodyConstraints::None);
      }
    }
  }
  CopyDust();
  CopySmoke();
  RecordDefaultFriction();
  PrepareStunts();
  PrepareRider();
}

// Wheels without a rigidbody are left out, so an index in `bodies` need not match the same index
// in `wheels`.
void Motorcycle_Controller::PrepareWheels(const std::vector<ObjectRef>& wheels,
                                          std::vector<Ref<Rigidbody>>& bodies) {
  platform::Collider* chassisCollider = body->GetComponent<platform::Collider>();
  for (const ObjectRef& wheel : wheels) {
    Rigidbody* wheelBody = wheel ? wheel->GetComponent<Rigidbody>() : nullptr;
    if (!wheelBody) continue;
    bodies.emplace_back(wheelBody);
    auto* wheelCollider = wheel->GetComponent<platform::SphereCollider>();
    // Keeps the wheel from colliding with the chassis it is mounted on.
    if (wheelCollider && chassisCollider) platform::Physics::IgnoreCollision(*wheelCollider, *chassisCollider);
    // Lifts the engine's own spin cap, so that the limits Throttle and Brake test before adding
    // torque are the ones that count.
    wheelBody->SetMaxAngularVelocity(Rigidbody::kInfinity);
    wheelBody->SetConstraints(RigidbodyConstraints::None);
  }
}

// The chassis may only move in the track plane and pitch about the cross-track axis.
void Motorcycle_Controller::PrepareChassis() {
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                       RigidbodyConstraints::FreezeRotationZ);
  // Lines the inertia axes up with the body's own, so a pitch torque is not skewed by a rotated
  // tensor.
  body->SetInertiaTensorRotation(platform::Quat::identity());
  SetCenterOfMass();
}

void Motorcycle_Controller::CopyDust() {
  GameManager* race = RaceController();
  // Without a race, a dust prefab or a rear fork, dustsPS stays empty and BrakeDust does nothing.
  if (!race || !race->terrainParticle || rearForks.empty() || !rearForks.front()) return;
  GameObject* dust = platform::Instantiate(*race->terrainParticle);
  // The false keeps the copy's local pose instead of its world pose; zeroing the local position
  // then puts it at the fork's origin.
  dust->transform().SetParent(&rearForks.front()->transform(), false);
  dust->transform().SetLocalPosition(Vec3::zero());
  dustObj = dust;
  dustsPS = dust->GetComponentInChildren<platform::ParticleSystem>(true);
  if (dustsPS) dustsPS->Stop();
}

void Motorcycle_Controller::CopySmoke() {
  if (!smoke || !exhaust) return;
  GameObject* copy = platform::Instantiate(*smoke);
  copy->transform().SetParent(&exhaust->transform(), false);
  copy->transform().SetLocalPosition(Vec3::zero());
  smokePS = copy->GetComponentInChildren<platform::ParticleSystem>(true);
  if (smokePS) smokePS->Stop();
}

void Motorcycle_Controller::RecordDefaultFriction() {
  // Reads only the first wheel of the list. A missing wheel, collider or material gives the static
  // friction of a default material instead.
  const auto frictionOf = [](const std::vector<ObjectRef>& wheels) {
    const auto* collider = wheels.empty() || !wheels.front() ? nullptr
                                                              : wheels.front()->GetComponent<platform::SphereCollider>();
    const auto& material = collider ? collider->sharedMaterial() : nullptr;
    return material ? material->staticFriction : platform::PhysicMaterial{}.staticFriction;
  };
  defaultFrontFriction = frictionOf(frontWheels);
  defaultRearFriction = frictionOf(rearWheels);
}

// The rider's colliders come alive only when the rider is thrown off.
void Motorcycle_Controller::PrepareRider() {
  if (blobShadow) blobShadow->SetActive(true);
  if (blobDriver) blobDriver->SetActive(false);
  if (!driver) return;
  driver->Play(IdleClip());
  // The true also finds colliders on inactive objects, so none of them is left enabled.
  for (platform::Collider* collider : driver->gameObject().GetComponentsInChildren<platform::Collider>(true)) {
    collider->SetEnabled(false);
  }
}

// --- every frame ----------------------------------------------------------------------

void Motorcycle_Controller::Update() {
  // With no active input the flags keep their last values and the shadow and engine pitch stay as
  // they are; FixedUpdate makes the same test, so stale flags apply no force.
  const GameInput* input = ActiveInput();
  if (!input) return;
  if (blobShadow && body) blobShadow->transform().SetPosition(body->transform().position());
  RefreshInputFlags(*input);
  DetectFlips();
  RunEngineSound();
}

void Motorcycle_Controller::RefreshInputFlags(const GameInput& input) {
  // The sign decides, so accelerate and brake are never both set here, nor are left and right; an
  // axis at 0 clears its pair.
  accelerate = input.forwardBackward > 0;
  brake = input.forwardBackward < 0;
  left = input.rightLeft < 0;
  right = input.rightLeft > 0;
}

void Motorcycle_Controller::RunEngineSound() {
  // While isPitching is set, this method leaves the pitch alone and only keeps the smoke at its
  // maximum.
  if (isPitching) {
    SetSmoke(maxEmitSmoke, maxSizeSmoke);
    return;
  }
  const float dt = platform::Time::deltaTime();
  if (accelerate) {
    pitch = std::min(pitch + pitchVelocity * dt, maxPitch);
    SetSmoke(maxEmitSmoke, maxSizeSmoke);
  } else {
    // At a frame time of 0.02 s the pitch drops by 0.04, never below minPitch. The clamp needs
    // minPitch to be no greater than maxPitch.
    pitch = std::clamp(pitch - kPitchFallPerSecond * dt, minPitch, maxPitch);
    SetSmoke(minEmitSmoke, minSizeSmoke);
  }
  if (audioSource) audioSource->pitch = pitch;
}

void Motorcycle_Controller::SetSmoke(float rate, float size) {
  if (!smokePS) return;
  smokePS->emissionRate = rate;
  smokePS->startSize = size;
}

// --- every physics step ---------------------------------------------------------------

void Motorcycle_Controller::FixedUpdate() {
  const GameInput* input = ActiveInput();
  if (!input || !body) return;
  const float dt = platform::Time::fixedDeltaTime();
  if (accelerate) {
    Throttle(dt);
  } else if (brake) {
    Brake(dt, input->rightLeft);
  }
  Lean(dt);
  PlayStuntSounds();
  TrackGroundAndAir(dt);
}

// Calls `fn` on the wheels that take drive or brake torque. The drive type decides only about the
// first wheel of each list; further wheels always take part. With REAR_WD, one front and two rear
// wheels, both rear wheels are driven and the front one is not.
template <class Fn>
void Motorcycle_Controller::ForEachPoweredWheel(Fn&& fn) {
  const auto apply = [&](const Ref<Rigidbody>& wheel) {
    if (wheel) fn(*wheel);
  };
  const bool rearDriven = wheelDriveType == eWheelDriveType::REAR_WD || wheelDriveType == eWheelDriveType::FOUR_WD;
  const bool frontDriven = wheelDriveType == eWheelDriveType::FRONT_WD || wheelDriveType == eWheelDriveType::FOUR_WD;
  if (rearDriven && !rearWheelRB.empty()) apply(rearWheelRB.front());
  if (frontDriven && !frontWheelRB.empty()) apply(frontWheelRB.front());
  for (std::size_t i = 1; i < frontWheelRB.size(); ++i) apply(frontWheelRB[i]);
  for (std::size_t i = 1; i < rearWheelRB.size(); ++i) apply(rearWheelRB[i]);
}

void Motorcycle_Controller::Throttle(float dt) {
  ForEachPoweredWheel([&](Rigidbody& wheel) {
    // Torque times dt as an impulse equals that torque acting over the whole step: 100 at 0.02 s
    // adds 2. The spin is tested beforehand, so the last push may carry it slightly past the
    // limit.
    if (Spin(wheel) < maxDriveWheelVelocity && hasFuel) wheel.AddTorque({driveTorque * dt, 0, 0}, ForceMode::Impulse);
  });
  // In the air the wheels still spin up, but there is no ground to lift from or throw dust off.
  if (inAir) return;
  GroundLift(dt);
  EmitThrottleDust();
}

// Needs no fuel: an empty tank still brakes and reverses.
void Motorcycle_Controller::Brake(float dt, float rightLeft) {
  const float torque = CalculateBrakeTorque();
  ForEachPoweredWheel([&](Rigidbody& wheel) {
    // Reverse spin is negative, hence the negated limit and torque.
    if (Spin(wheel) > -maxReverseDriveWheelVelocity) wheel.AddTorque({-torque * dt, 0, 0}, ForceMode::Impulse);
  });
  // Positive torque dips the nose. On the ground braking always does so; in the air the turn
  // follows rightLeft in sign and size, so 0 gives none. Lean adds its own torque on top.
  TorqueChassis(inAir ? rightLeft * inAirRotationSpeed * kRotationScale * dt
                      : inGroundRotationSpeed * kRotationScale * dt);
}

void Motorcycle_Controller::Lean(float dt) {
  if (left) {
    if (inAir) {
      TorqueChassis(-inAirRotationSpeed * kRotationScale * dt);
    } else {
      // Comes on top of the lift Throttle already gave in this step when both are pressed.
      GroundLift(dt);
    }
  } else if (right) {
    TorqueChassis((inAir ? inAirRotationSpeed : inGroundRotationSpeed) * kRotationScale * dt);
  }
}

// Lifts the nose and pushes the chassis up with the square of the speed, scaled by how
// upright the device is held (lying flat there is no lift).
void Motorcycle_Controller::GroundLift(float dt) {
  // Applied even without a front wheel; only the upward force below needs one.
  TorqueChassis(-inGroundRotationSpeed * kRotationScale * dt);
  if (frontWheelRB.empty() || !frontWheelRB.front()) return;
  const float upright = std::abs(platform::Input::acceleration().y);
  // With wheelieStrength 50, upright 0.8 and a speed of 10 m/s this is 50 * 0.8 * 100 / 100 = 40;
  // at 20 m/s it is 160.
  const float force = wheelieStrength * upright * body->velocity().sqrMagnitude() / 100;
  const Vec3 front = frontWheelRB.front()->transform().position();
  // Height comes from the front wheel but the position along the track from the chassis, so the
  // push acts level with the chassis origin and not out at the wheel.
  const Vec3 point{front.x, front.y - kLiftPointDrop, body->transform().position().z};
  body->AddForceAtPosition(body->transform().up() * force, point, ForceMode::Force);
}

void Motorcycle_Controller::TorqueChassis(float torqueX) { body->AddTorque({torqueX, 0, 0}, ForceMode::Force); }

float Motorcycle_Controller::CalculateBrakeTorque() const {
  const float speed = body ? body->velocity().z : 0;
  // The brake share grows with forward speed: with a brakeConstant of 10 it is about 0.37 of
  // brakeTorque at 10 m/s and 0.61 at 20 m/s. At rest or rolling backward the speed is raised to
  // the minimum, the share vanishes and reverseTorque alone remains.
  return reverseTorque + brakeTorque * std::exp(-brakeConstant / std::max(speed, kMinBrakeSpeed));
}

GameInput* Motorcycle_Controller::ActiveInput() const {
  GameInput* input = GameInput::instance();
  // A missing input object and a switched-off one both give null, so callers need a single test.
  return input && input->isInputActive ? input : nullptr;
}

// --- operations -----------------------------------------------------------------------

void Motorcycle_Controller::StartSmoke() {
  if (smokePS) smokePS->Play();
}

// The flag cuts the drive torque in Throttle; smoke and engine sound are started or stopped to
// match.
void Motorcycle_Controller::SetHasFuel(bool value) {
  hasFuel = value;
  if (value) {
    if (smokePS) smokePS->Play();
    if (audioSource) audioSource->Play();
  } else {
    if (smokePS) smokePS->Stop();
    if (audioSource) audioSource->Stop();
  }
}

void Motorcycle_Controller::Disable() {
  // The flag sits on the shared input object, so ActiveInput gives null from here on for every
  // controller, not just this one.
  if (GameInput* input = GameInput::instance()) input->isInputActive = false;
  SetEnabled(false);
  if (smokePS) smokePS->Stop();
  BrakeDust(false);
  if (GameManager* race = RaceController()) race->isDead = true;
  if (audioSource) audioSource->pitch = 1;
}

void Motorcycle_Controller::StopMovement() {
  if (body) {
    body->SetVelocity(Vec3::zero());
    // The raised drag stays on the body after this call.
    body->SetDrag(kStopDrag);
  }
  // Holds until the next Update with active input, which sets the flag afresh.
  brake = true;
}

void Motorcycle_Controller::WinState() {
  if (driver) driver->Play(WinClip());
  StopMovement();
}

void Motorcycle_Controller::ActivateWheelCollider(bool val) {
  for (const ObjectRef& wheelCollider : wheelColliders) {
    if (wheelCollider) wheelCollider->SetActive(val);
  }
}

void Motorcycle_Controller::SetCenterOfMass() {
  // The marker's position is relative to its own parent, so it should be a direct child of the
  // chassis for the two frames to agree.
  if (body && centerOfMass) body->SetCenterOfMass(centerOfMass->transform().localPosition());
}

void Motorcycle_Controller::BrakeDust(bool val) {
  if (!dustsPS) return;
  if (val) {
    dustsPS->Play();
  } else {
    dustsPS->Stop();
  }
}

void Motorcycle_Controller::HideDriverBlob() {
  if (blobDriver) blobDriver->SetActive(false);
}

void Motorcycle_Controller::HideVehicleBlob() {
  // Update goes on moving the hidden shadow while input is active.
  if (blobShadow) blobShadow->SetActive(false);
}

const char* Motorcycle_Controller::IdleClip() const {
  // Every form other than MOTORBIKE gets the car clip, here and in WinClip; a new form with its
  // own animation needs a case in both.
  return formFactor == form::MOTORBIKE ? "motorcycle_idle" : "car_idle";
}

const char* Motorcycle_Controller::WinClip() const {
  return formFactor == form::MOTORBIKE ? "motorcycle_win" : "car_win";
}
